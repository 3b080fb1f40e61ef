/*
 * Lets a worm walk until a ray ahead of it hits something, then stops it and fires a volley. A
 * single sequence looks every kLookPeriod seconds and sets both the animation and the walking
 * speed from what it sees. Firing happens inside the same sequence, so no new look is taken until
 * the volley ends.
 */
#include "game/enemies/WormGun.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/CameraVisible.h"
#include "game/enemies/EnemyShot.h"
#include "kit/character/WalkAbility.h"
#include "kit/weapons/Projectile.h"

namespace game {

HILT_REGISTER(WormGun, engine::Behaviour) {
    t.HILT_FIELD(bullet)
        .HILT_FIELD(positionBullet)
        .HILT_FIELD(ViewDistance)
        .HILT_FIELD(numberBullet)
        .HILT_FIELD(MoveOnSightLayer);
}

void WormGun::OnStart() {
    if (!positionBullet) positionBullet = Object()->Find("PositionBullet");
    StartSequence(AttackAction());
}

engine::Sequence WormGun::AttackAction() {
    for (;;) {
        co_await engine::WaitSeconds(kLookPeriod);
        const CameraVisible* visible = Object()->Get<CameraVisible>();
        // A far or absent hero ends the look here, leaving speed and animation as they were.
        if (visible && visible->GetDistance() > kLookDistance) continue;
        // A positive x scale faces left, hence the negated direction.
        float facing = Object()->localScale.x;
        bool seen =
            SeesAlong(GetWorld(), Object()->Position2D(), {-facing, 0}, ViewDistance, MoveOnSightLayer.value);
        kit::WalkAbility* walk = Object()->Get<kit::WalkAbility>();
        if (!seen) {
            SetSkeletonAnimation(*Object(), "Running");
            if (walk) walk->SetMovementSpeed(kWalkSpeed);
            continue;
        }
        SetSkeletonAnimation(*Object(), "Attack");
        // The speed stays 0 after the volley too; only a later look that sees nothing sets it back
        // to kWalkSpeed.
        if (walk) walk->SetMovementSpeed(0);
        // With numberBullet at 0 the worm still stops and plays "Attack", but fires nothing.
        for (int32_t i = 0; i < numberBullet; ++i) {
            engine::SceneObject* from = positionBullet.Get();
            engine::SceneObject* shot = SpawnEnemyBullet(bullet, (from ? from : Object())->Position());
            if (shot) {
                // Read again for each shot, so a worm turned during the volley fires the rest the
                // new way. With side -1 the direction is {1, 0, 0}, and a shot of x scale 1 is
                // mirrored to -1.
                float side = Object()->localScale.x;
                if (auto* projectile = shot->Get<kit::Projectile>()) projectile->SetDirection({-side, 0, 0});
                shot->SetLocalScale({side * shot->localScale.x, shot->localScale.y, 0});
            }
            co_await engine::WaitSeconds(kShotGap);
        }
    }
}

}  // namespace game
