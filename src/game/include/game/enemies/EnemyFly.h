#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

// A flier that homes in on the hero in a straight line while the hero is
// within 40 units, facing it; farther away its other behaviours sleep.
class EnemyFly : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> player;
    engine::Ref<engine::Animator> anim;
    float scaleX = 1;  // the left-facing scale it was made with

    static constexpr float kRange = 40;
    static constexpr float kSpeed = 3;
    static constexpr float kPeriod = 0.1f;

    // The repeated check: wake or sleep, and face the hero.
    void DistanceToPlayer();
    void HandleComponent(bool state);

    void OnCreate() override;
    void OnStart() override;
    // Every frame: the homing move, when the hero is in range.
    void OnFrame() override;

private:
    float Distance(const engine::SceneObject& hero) const;
};

}  // namespace game
