/*
 * Moves its object back and forth at steady speed between its starting y and posMove. posMove is a
 * target height, not a distance: from y = 2 with posMove 5 it travels 3 units.
 */
#include "game/mechanics/PlatformTween.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

HILT_REGISTER(PlatformTween, engine::Behaviour) {
    t.HILT_FIELD(posMove).HILT_FIELD(timeMove);
}

void PlatformTween::OnStart() {
    engine::Vec3 here = Object()->Position();
    engine::Tweens::Get()
        .Move(Object(), {here.x, posMove, here.z}, timeMove)
        .SetEase(engine::Ease::Linear)
        .SetPingPong(-1);
}

}  // namespace game
