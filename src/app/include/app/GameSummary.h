#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {
// The game's part of the summary: the hero, Swords, Stars, level points, open dialogs, toasts, enemies by
// kind (total and killed).
void AddGameSummary(engine::World& world, nlohmann::json& summary);
}  // namespace app
