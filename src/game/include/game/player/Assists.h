#pragma once

namespace game {

// The player's assists, stored in the save and all off when absent, so that
// without a choice the hero plays exactly as designed.
struct Assists {
    // 1: a jump just after leaving a ledge or just before landing still counts
    // from the ground, and a head or foot that clips a corner slides past it.
    static constexpr const char* FORGIVING_JUMPS = "ASSIST_FORGIVING_JUMPS";
    // Percent of normal speed, on top of the game's own time scale; absent = 100.
    static constexpr const char* GAME_SPEED = "ASSIST_GAME_SPEED";
    static constexpr int kGameSpeeds[] = {100, 85, 70};

    // Seconds of game time and world units.
    static constexpr float kLedgeGrace = 0.1f;
    static constexpr float kEarlyPress = 0.12f;
    static constexpr float kCornerReach = 0.15f;

    static bool ForgivingJumps();
    static void SetForgivingJumps(bool on);
    // One of kGameSpeeds; anything else stored reads as 100.
    static int GameSpeed();
    static void SetGameSpeed(int percent);
    // The next of kGameSpeeds after the stored one, wrapping round.
    static int NextGameSpeed(int percent);
};

}  // namespace game
