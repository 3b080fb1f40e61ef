/*
 * Moves an enemy along a path and mirrors it at chosen points, after the base class has updated
 * currentIndex for the frame.
 */
#include "game/enemies/EnemyFlyPath.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(EnemyFlyPath, kit::PathMover) {
    t.HILT_FIELD(ListFlipPoint).HILT_FIELD(currentIndexTemp);
}

void EnemyFlyPath::OnFrame() {
    PathMover::OnFrame();
    FlipEnemy();
}

// Point 1 counts as a flip point whenever the list has any.
void EnemyFlyPath::FlipEnemy() {
    for (int32_t point : ListFlipPoint) {
        if (currentIndex == point || currentIndex == 1) {
            Flip();
            // Marks this index as handled: at index 3 it becomes 2, and Flip then returns early
            // because 3 equals 2 + 1.
            currentIndexTemp = currentIndex - 1;
        }
    }
}

void EnemyFlyPath::Flip() {
    if (currentIndex == currentIndexTemp + 1) return;
    Object()->SetLocalScaleX(-Object()->localScale.x);
}

}  // namespace game
