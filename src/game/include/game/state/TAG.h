/*
 * Holds two names as compile-time strings; PLAYER has the same text as Tags::Player.
 */
#pragma once

namespace game {

class TAG {
public:
    static constexpr const char* LEVEL = "Level";
    static constexpr const char* PLAYER = "Player";
};

}  // namespace game
