#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "services/adsdk/SimulatorSettings.h"

namespace engine {
class World;
}

namespace app {

// The ads simulator (nothing fills without --ads) and the analytics service
// writing to the data folder.
void InstallAds(engine::World& world, const services::SimulatorSettings& settings,
                const std::string& dataDir);
// The ads shown and the analytics events of the run.
void AddAdsSummary(engine::World& world, nlohmann::json& summary);

}  // namespace app
