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
    // The physics step that a jump press now would reach.
    uint64_t PendingStep() const;
    bool GroundJumpAllowed(uint64_t step) const;
    void GroundJump(uint64_t step);
    // With forgiving jumps: a head or foot that clips a corner slides past it.
    void SlidePastCorners();

    // The physics step in which a held direction button last moved the hero.
    uint64_t buttonMoveStep_ = UINT64_MAX;
    static constexpr uint64_t kNoStep = UINT64_MAX;
    // Two pushes that reach one physics step add up: one per step.
    uint64_t jumpStep_ = kNoStep;
    // A ground jump stays spent while the ground test still touches the
    // ground it left, so it is not taken again on the way up.
    uint64_t groundJumpStep_ = kNoStep;
    // The last step whose ground test found ground that no jump had left.
    uint64_t groundStep_ = kNoStep;
    // A press that found no jump, kept for a landing (forgiving jumps).
    uint64_t earlyPressStep_ = kNoStep;
    // Which way the hero was last moved, and in which frame.
    float moveDir_ = 0;
    uint64_t moveFrame_ = 0;
};

}  // namespace game
