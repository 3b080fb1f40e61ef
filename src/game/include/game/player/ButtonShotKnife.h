#pragma once
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

// The knife button: spends one knife, at most once every 0.2 seconds. The
// HUD keeps it from being pressed while no knife is left. What a spent knife
// sets off (the hero's throw) is bound in the scene to onAccepted, so a throw
// never happens without a knife spent.
class ButtonShotKnife : public engine::Behaviour {
public:
    static constexpr float kCooldown = 0.2f;

    std::vector<engine::OpBinding> onAccepted;

    void ShotKnife();
    float DelayBetweenUses() const { return delayBetweenUses; }

    void OnFrame() override;

private:
    float delayBetweenUses = kCooldown;
};

}  // namespace game
