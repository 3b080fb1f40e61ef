#pragma once
#include "kit/singleton/Singleton.h"

namespace game {

// The scene's leaderboard holder; it has no members yet.
class LeaderboardManagerCustom : public kit::Singleton<LeaderboardManagerCustom> {};

}  // namespace game
