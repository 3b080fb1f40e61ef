#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

// "mapIcons": each world-map icon as shown, in map order: its number, whether
// the lock is showing and how many stars; absent outside the map.
void AddMapSummary(engine::World& world, nlohmann::json& summary);

}  // namespace app
