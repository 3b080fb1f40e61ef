#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

// What a run ended with: scene, time, frames, the hero, the level's
// counters, saved gold, open dialogs, toasts and the log lines.
nlohmann::json BuildSummary(engine::World& world, long frames);

}  // namespace app
