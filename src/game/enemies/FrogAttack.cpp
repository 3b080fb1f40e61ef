/*
 * Casts one ray to the left each frame and applies the result directly: a hit shows the tongue and
 * plays "Attack", a miss hides it and plays "Idle". No state is carried between frames.
 */
#include "game/enemies/FrogAttack.h"

#include "engine/anim/SkeletonView.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/CameraVisible.h"
#include "game/enemies/EnemyShot.h"

namespace game {

HILT_REGISTER(FrogAttack, engine::Behaviour) {
    t.HILT_FIELD(ViewDistance)
        .HILT_FIELD(MoveOnSightRayOffset)
        .HILT_FIELD(MoveOnSightLayer)
        .HILT_FIELD(Tongue);
}

void FrogAttack::OnStart() {
    if (!Tongue) Tongue = Object()->Find("Tongue");
}

void FrogAttack::OnFrame() {
    const CameraVisible* visible = Object()->Get<CameraVisible>();
    // Beyond kLookDistance no ray is cast, and the tongue and animation stay as the last look left
    // them. An object without CameraVisible looks every frame.
    if (visible && visible->GetDistance() > kLookDistance) return;
    engine::Vec2 origin = (Object()->Position() + MoveOnSightRayOffset).xy();
    // The direction is world left, whatever the object's scale.
    bool seen = SeesAlong(GetWorld(), origin, {-1, 0}, ViewDistance, MoveOnSightLayer.value);
    engine::SkeletonView* skeleton = Object()->Get<engine::SkeletonView>();
    engine::SceneObject* tongue = Tongue.Get();
    if (seen) {
        if (skeleton) skeleton->AnimationName("Attack");
        if (tongue) tongue->SetActive(true);
    } else {
        if (tongue) tongue->SetActive(false);
        if (skeleton) skeleton->AnimationName("Idle");
    }
}

}  // namespace game
