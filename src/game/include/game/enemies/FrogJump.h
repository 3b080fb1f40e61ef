#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// A frog that leaps on its own rhythm and bounces off "LevelBounds" walls.
class FrogJump : public engine::Behaviour {
public:
    engine::Vec2 velocityWall;
    bool isFrogChild = true;

    static constexpr float kWait = 2;
    static constexpr float kAirborne = 0.6f;
    static constexpr float kLeapX = 15;
    static constexpr float kLeapY = 20;

    void Flip();
    engine::Sequence AttackAction();

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
