#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/data/Resources.h"
#include "game/player/LayerMask.h"
#include "game/state/SceneSingleton.h"

namespace engine {
class Animator;
class Body;
class ObjectPool;
class SceneObject;
class SpriteView;
}  // namespace engine

namespace game {

// The hero's own movement and combat: sideways moves written straight into
// the position, ground test, jump and one air jump, the sword strike and
// knives thrown from the "Bullet" pool.
class PlayerControler : public SceneSingleton<PlayerControler> {
public:
    // A dead, frozen or paused hero takes no orders.
    bool TakesOrders() const;
    float SpeedPlayer = 0;
    float jump = 0;
    float doubleJump = 0;
    engine::Ref<engine::SceneObject> GroundCheck;
    engine::Ref<engine::Animator> anim;
    float ShootRate = 0;
    // The layers that count as ground.
    LayerMask TypeLayer;
    float speedBullet = 0;
    engine::TemplateRef bulletTemplate;

    static constexpr float kBulletOffsetX = 0.2f;
    static constexpr float kBulletOffsetY = -0.3f;

    void UpdateMovementHandlerUI(float direct);
    void JumpPlayer();
    void AddForcesJump(float value);
    void AttackByKnife();
    void ShotBullet();
    void SpawnBullet();
    bool shootTime() const { return _shootcurent <= 0; }

    static bool Grounded() { return grounded; }
    bool IsDoubleJumpReady() const { return isDoubleJump; }
    float ShootCooldown() const { return _shootcurent; }
    const LayerMask& GroundLayers() const { return TypeLayer; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    engine::Body* GetBody() const;
    engine::SpriteView* GetSprite() const;

    std::string axisName = "Horizontal";
    bool isDoubleJump = false;
    static inline bool grounded = false;
    float _shootcurent = 0;
    float groundedRadius = 0.2f;
    engine::Ref<engine::ObjectPool> spawnBullet;
    engine::Ref<engine::SceneObject> transformPlayer;
    // The physics step in which a held direction button last moved the hero.
    uint64_t buttonMoveStep_ = UINT64_MAX;
};

}  // namespace game
