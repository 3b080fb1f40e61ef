/*
 * Moves its object along a list of points in the xy plane. Starting records the origin and resets
 * the progress; after that each frame takes one step toward the current point, and arriving within
 * minDistanceToGoal picks the next index by the cycle option.
 */
#include "kit/movement/PathMover.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace kit {

using engine::Vec2;
using engine::Vec3;

Vec3 PathMover::PointPosition(int i) const {
    if (i < 0 || i >= static_cast<int>(pathElements.size())) return Object()->Position();
    Vec3 p = pathElements[static_cast<size_t>(i)];
    // Relative points hang on the origin recorded at initialization, not on the current position,
    // so the path stays put while the object moves.
    return relativePath ? origin_ + p : p;
}

void PathMover::OnStart() {
    Initialization();
}

void PathMover::Initialization() {
    origin_ = Object()->Position();
    currentIndex = 0;
    direction_ = 1;
    endReached_ = false;
}

void PathMover::OnFrame() {
    MoveAlongThePath();
}

void PathMover::MoveAlongThePath() {
    if (pathElements.empty() || endReached_) return;
    Vec3 here = Object()->Position();
    Vec3 goal = PointPosition(currentIndex);
    Vec2 next = Vec2::MoveTowards(here.xy(), goal.xy(), movementSpeed * engine::Time::DeltaTime());
    // The object keeps its own z; the z of a path point has no effect on the movement.
    Object()->SetPosition({next.x, next.y, here.z});
    if (Vec2::Distance(next, goal.xy()) <= minDistanceToGoal) AdvanceIndex();
}

void PathMover::AdvanceIndex() {
    const int n = static_cast<int>(pathElements.size());
    // A single point leaves no other index to take; without this return BackAndForth would step to
    // -1.
    if (n <= 1) {
        if (cycleOption == CycleOptions::OnlyOnce) endReached_ = true;
        return;
    }
    switch (cycleOption) {
        case CycleOptions::Loop:
            currentIndex = (currentIndex + 1) % n;
            break;
        case CycleOptions::OnlyOnce:
            if (currentIndex + 1 >= n)
                endReached_ = true;
            else
                ++currentIndex;
            break;
        case CycleOptions::BackAndForth:
            // Turns round before stepping: with three points, index 2 and direction 1, the sum 3
            // is out of range, so the direction becomes -1 and the index 1.
            if (currentIndex + direction_ >= n || currentIndex + direction_ < 0) direction_ = -direction_;
            currentIndex += direction_;
            break;
    }
}

HILT_REGISTER(PathMover, engine::Behaviour) {
    t.HILT_FIELD(pathElements)
        .HILT_FIELD(relativePath)
        .HILT_ENUM(cycleOption, {{"BackAndForth", 0}, {"Loop", 1}, {"OnlyOnce", 2}})
        .HILT_FIELD(movementSpeed)
        .HILT_FIELD(minDistanceToGoal)
        .HILT_FIELD(currentIndex);
}

}  // namespace kit
