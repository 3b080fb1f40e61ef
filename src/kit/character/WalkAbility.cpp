/*
 * Turns a walk input between -1 and 1 into horizontal speed, facing and the idle or walking state.
 * Input is read in the early step, applied in ProcessAbility and shown to the animator afterwards
 * from the movement state. currentSpeed_ remembers what was last applied, which lets a blocked
 * ability stop its own motion once.
 */
#include "kit/character/WalkAbility.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/Character.h"
#include "kit/character/CharacterController.h"

namespace kit {

void WalkAbility::SetWalkInput(float input) {
    walkInput = engine::Clamp(input, -1.f, 1.f);
}

void WalkAbility::InitializeAnimatorParameters() {
    RegisterAnimatorParameter("Walking", AnimatorParameterType::Bool);
}

void WalkAbility::EarlyProcessAbility() {
    if (readInput) SetWalkInput(engine::Input::GetAxis("Horizontal"));
}

void WalkAbility::ProcessAbility() {
    Character* character = GetCharacter();
    CharacterController* controller = Controller();
    if (!AbilityAuthorized()) {
        bool steered =
            character && character->conditionState.CurrentState() == CharacterConditions::ControlledMovement;
        // Under ControlledMovement the velocity belongs to something else and is left alone.
        // Otherwise the stop is written only on the first blocked frame, so later velocities from
        // other code survive.
        if (!steered && currentSpeed_ != 0) {
            currentSpeed_ = 0;
            if (controller) controller->SetHorizontalVelocity(0);
        }
        return;
    }
    // Clamped again because walkInput is a registered field and can be set without SetWalkInput:
    // input 2 at movementSpeed 6 still gives 6.
    currentSpeed_ = engine::Clamp(walkInput, -1.f, 1.f) * movementSpeed;
    if (controller) {
        controller->SetHorizontalVelocity(currentSpeed_);
    } else {
        engine::Vec3 p = Object()->Position();
        p.x += currentSpeed_ * engine::Time::DeltaTime();
        Object()->SetPosition(p);
    }
    // At zero speed the character keeps its last facing.
    if (flipCharacter && currentSpeed_ != 0 && character) character->Face(currentSpeed_ > 0);
    if (!character) return;
    bool grounded = !controller || controller->Grounded();
    MovementStates s = character->movementState.CurrentState();
    // Only idle and walking are switched here, so states set by other abilities are not
    // overwritten. Without a controller the character counts as grounded.
    if (grounded && (s == MovementStates::Idle || s == MovementStates::Walking))
        character->movementState.ChangeState(currentSpeed_ != 0 ? MovementStates::Walking
                                                                : MovementStates::Idle);
}

void WalkAbility::UpdateAnimator() {
    Character* c = GetCharacter();
    SetAnimatorBool("Walking", c && c->movementState.CurrentState() == MovementStates::Walking);
}

void WalkAbility::OnDeath() {
    currentSpeed_ = 0;
}

void WalkAbility::ResetAbility() {
    currentSpeed_ = 0;
}

HILT_REGISTER(WalkAbility, Ability) {
    t.HILT_FIELD(movementSpeed)
        .HILT_FIELD(walkInput)
        .HILT_FIELD(flipCharacter)
        .HILT_FIELD(readInput)
        .HILT_OP(SetWalkInput)
        .HILT_OP(SetMovementSpeed);
}

}  // namespace kit
