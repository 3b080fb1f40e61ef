#pragma once
// The ads simulator and an in-memory analytics service on a test world, and
// reading back what they saw.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "services/adsdk/AdsModule.h"
#include "services/adsdk/AdsSimulator.h"
#include "services/analytics/AnalyticsModule.h"

namespace adstest {

struct Ads {
    services::AdsSimulator* sim = nullptr;
    services::AnalyticsModule* analytics = nullptr;

    const std::vector<std::string>& Events() const { return analytics->Events().Logged(); }
    std::vector<std::string> Loads() const {
        std::vector<std::string> ids;
        for (const auto& l : sim->LoadsAsked()) ids.push_back(l.unitId);
        return ids;
    }
};

// Units named "fill-..." fill, all others fail; each load takes loadSeconds.
inline services::SimulatorSettings Settings(float loadSeconds = 0.1f, float showSeconds = 1.f) {
    services::SimulatorSettings s;
    s.network = true;
    s.fallback = {false, loadSeconds, showSeconds, true};
    return s;
}
inline void Fill(services::SimulatorSettings& s, const std::string& id, bool watched = true) {
    s.units[id] = {true, s.fallback.loadSeconds, s.fallback.showSeconds, watched};
}

inline Ads Install(engine::World& world, services::SimulatorSettings settings) {
    auto sim = std::make_shared<services::AdsSimulator>(settings);
    Ads ads;
    ads.sim = sim.get();
    world.AddModule(std::make_unique<services::AdsModule>(sim));
    ads.analytics = world.AddModule(
        std::make_unique<services::AnalyticsModule>(std::string(), settings.dependencyStatus));
    return ads;
}

}  // namespace adstest
