#pragma once
#include <nlohmann/json.hpp>

#include "kit/character/CharacterStates.h"

namespace engine {
class World;
}

namespace app {
// The game's part of the summary: the hero, Swords, Stars, level points, open dialogs, toasts, enemies by
// kind (total and killed).
void AddGameSummary(engine::World& world, nlohmann::json& summary);
// "normal", "dead", ...; "idle", "jumping", ... as the summary names them.
const char* ConditionName(kit::CharacterConditions c);
const char* MovementName(kit::MovementStates m);
}  // namespace app
