#pragma once
#include "kit/character/Ability.h"

namespace kit {

// Horizontal movement: the walk input (-1..1) times the movement speed, as
// the body's horizontal velocity; the character turns to face where it goes.
// A negative speed walks against the input.
class WalkAbility : public Ability {
public:
    float movementSpeed = 6;
    float walkInput = 0;
    bool flipCharacter = true;
    bool readInput = false;  // take the walk input from the "Horizontal" axis each frame

    void SetWalkInput(float input);
    void SetMovementSpeed(float speed) { movementSpeed = speed; }
    // The signed speed the last frame asked for.
    float CurrentSpeed() const { return currentSpeed_; }

    void InitializeAnimatorParameters() override;
    void EarlyProcessAbility() override;
    void ProcessAbility() override;
    void UpdateAnimator() override;
    void OnDeath() override;
    void ResetAbility() override;

private:
    float currentSpeed_ = 0;
};

}  // namespace kit
