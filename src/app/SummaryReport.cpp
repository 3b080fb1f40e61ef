/*
 * Gathers a run's end state into one JSON object: general values first, then the parts that the
 * game, map and ads helpers add to that same object, then opened links and recent log lines.
 */
#include "app/SummaryReport.h"

#include "app/AdsSetup.h"
#include "app/GameSummary.h"
#include "app/MapSummary.h"
#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"

namespace app {

nlohmann::json BuildSummary(engine::World& world, long frames) {
    nlohmann::json j;
    const auto& scenes = world.GetScenes();
    j["scene"] = scenes.ActiveName();
    j["buildIndex"] = scenes.ActiveIndex();
    j["gameTime"] = world.GetTime().gameTime;
    j["frames"] = frames;
    j["timeScale"] = world.GetTime().timeScale;
    // Comes from the global preferences, not from the world.
    j["savedGold"] = engine::Prefs::Global().GetInt("SumCoins");
    AddGameSummary(world, j);
    AddMapSummary(world, j);
    AddAdsSummary(world, j);
    j["openedLinks"] = engine::AppServices::OpenedUrls();
    j["log"] = engine::Log::Recent();
    return j;
}

}  // namespace app
