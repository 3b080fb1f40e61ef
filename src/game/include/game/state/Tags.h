/*
 * Gathers compile-time strings so that callers share one spelling. They are plain char pointers,
 * so compare their text, not their addresses.
 */
#pragma once

namespace game {

// Tags and animation names.
class Tags {
public:
    static constexpr const char* Player = "Player";
    static constexpr const char* Bound = "Bound";
    static constexpr const char* Bullet = "Bullet";

    static constexpr const char* Idle = "Idle";
    static constexpr const char* Attack = "Attack";
    static constexpr const char* Shot = "Shot";
    // Dead and Die are different strings and cannot stand in for each other.
    static constexpr const char* Dead = "Dead";
    static constexpr const char* Die = "Die";
};

}  // namespace game
