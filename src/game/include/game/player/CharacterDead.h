#pragma once
#include "kit/character/Ability.h"

namespace game {

// The hero's death animation: on at the player-death event, off on revive.
class CharacterDead : public kit::Ability {
public:
    static constexpr const char* kDeadingParameter = "Deading";

    void StopAnimation();

    void InitializeAnimatorParameters() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnEvent(const kit::GameEvent& event) override;
};

}  // namespace game
