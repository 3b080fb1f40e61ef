#pragma once

namespace kit {

// What a character may do at all.
enum class CharacterConditions { Normal = 0, ControlledMovement = 1, Frozen = 2, Paused = 3, Dead = 4 };

// What a character is doing.
enum class MovementStates {
    Null = 0,
    Idle = 1,
    Walking = 2,
    Falling = 3,
    Running = 4,
    Jumping = 5,
    DoubleJumping = 6,
    Attacking = 7,
};

enum class CharacterTypes { Player = 0, AI = 1 };

}  // namespace kit
