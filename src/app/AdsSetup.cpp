/*
 * Installs the ad and analytics modules in a world, and later reads both back for a run's summary.
 * The simulator settings feed both modules: ads get the whole simulator, analytics just the
 * dependency status. The summary finds the modules by type, so it also works on a world that never
 * had them.
 */
#include "app/AdsSetup.h"

#include "engine/core/World.h"
#include "services/adsdk/AdsModule.h"
#include "services/adsdk/AdsSimulator.h"
#include "services/analytics/AnalyticsModule.h"

namespace app {

void InstallAds(engine::World& world, const services::SimulatorSettings& settings,
                const std::string& dataDir) {
    world.AddModule(
        std::make_unique<services::AdsModule>(std::make_shared<services::AdsSimulator>(settings)));
    world.AddModule(std::make_unique<services::AnalyticsModule>(dataDir, settings.dependencyStatus));
}

void AddAdsSummary(engine::World& world, nlohmann::json& j) {
    nlohmann::json shown = nlohmann::json::array();
    if (auto* ads = world.GetModule<services::AdsModule>())
        for (const services::ShownAd& ad : ads->Sdk().Shown())
            shown.push_back({{"unit", ad.unitId},
                             {"format", services::FormatName(ad.format)},
                             {"rewarded", ad.rewarded},
                             {"closed", ad.closed}});
    j["adsShown"] = shown;
    auto* analytics = world.GetModule<services::AnalyticsModule>();
    // Without the module this is an empty list, not null, just as the ads list is.
    j["analyticsEvents"] = analytics ? analytics->Events().Logged() : std::vector<std::string>{};
}

}  // namespace app
