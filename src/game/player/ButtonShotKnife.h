#pragma once
#include "engine/scene/Component.h"

namespace game {

// The knife button: spends one knife, at most once every 0.2 seconds. The
// HUD keeps it from being pressed while no knife is left.
class ButtonShotKnife : public engine::Behaviour {
public:
    static constexpr float kCooldown = 0.2f;

    void ShotKnife();
    float DelayBetweenUses() const { return delayBetweenUses; }

    void OnFrame() override;

private:
    float delayBetweenUses = kCooldown;
};

}  // namespace game
