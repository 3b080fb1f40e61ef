/*
 * Keeps the player's assists in the save, and lets only speeds listed in kGameSpeeds in or out.
 */
#include "game/player/Assists.h"

#include "engine/prefs/Prefs.h"

namespace game {

bool Assists::ForgivingJumps() {
    return engine::Prefs::Global().GetInt(FORGIVING_JUMPS) == 1;
}

void Assists::SetForgivingJumps(bool on) {
    engine::Prefs::Global().SetInt(FORGIVING_JUMPS, on ? 1 : 0);
}

int Assists::GameSpeed() {
    int stored = engine::Prefs::Global().GetInt(GAME_SPEED);
    for (int s : kGameSpeeds)
        if (s == stored) return s;
    return 100;
}

void Assists::SetGameSpeed(int percent) {
    // A percent that is not in the list leaves the stored speed as it was.
    for (int s : kGameSpeeds)
        if (s == percent) engine::Prefs::Global().SetInt(GAME_SPEED, s);
}

int Assists::NextGameSpeed(int percent) {
    constexpr int n = sizeof kGameSpeeds / sizeof kGameSpeeds[0];
    // The remainder wraps the last speed round to the first, where an unlisted percent starts too.
    for (int i = 0; i < n; ++i)
        if (kGameSpeeds[i] == percent) return kGameSpeeds[(i + 1) % n];
    return kGameSpeeds[0];
}

}  // namespace game
