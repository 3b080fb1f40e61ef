/*
 * Gathers the state of a run into one JSON object. Scene, time, saved gold, opened links, recent
 * log and memory use are filled in here, while the game, map and ads helpers each receive the same
 * object to add their part.
 */
#include "app/SummaryReport.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "app/AdsSetup.h"
#include "app/GameSummary.h"
#include "app/MapSummary.h"
#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"

namespace app {

namespace {
// The process's peak and current resident memory, from the kernel's own count.
nlohmann::json Memory() {
    // Where the status file can't be opened the loop never runs and the object stays empty.
    nlohmann::json m = nlohmann::json::object();
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);) {
        long kib = 0;
        // The space in the pattern matches any run of tabs or spaces before the number; lines with
        // another label convert nothing and are passed over.
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kib) == 1) m["peakKiB"] = kib;
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kib) == 1) m["residentKiB"] = kib;
    }
    return m;
}
}  // namespace

nlohmann::json BuildSummary(engine::World& world, long frames) {
    nlohmann::json j;
    const auto& scenes = world.GetScenes();
    j["scene"] = scenes.ActiveName();
    j["buildIndex"] = scenes.ActiveIndex();
    j["gameTime"] = world.GetTime().gameTime;
    j["frames"] = frames;
    j["timeScale"] = world.GetTime().timeScale;
    j["savedGold"] = engine::Prefs::Global().GetInt("SumCoins");
    AddGameSummary(world, j);
    AddMapSummary(world, j);
    AddAdsSummary(world, j);
    j["openedLinks"] = engine::AppServices::OpenedUrls();
    j["log"] = engine::Log::Recent();
    j["memory"] = Memory();
    return j;
}

}  // namespace app
