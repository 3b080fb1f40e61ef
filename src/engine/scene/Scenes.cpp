/*
 * Switches the world from one scene to another. Load only checks the request and notes a name, and
 * ProcessPendingLoad later carries it out through LoadNow. LoadNow and LoadMapAsScene both end in
 * LoadEntry, which drops the old scene, resets the per-scene state, reads the scene file and then
 * the map, and tells the modules. Errors gather in a LoadReport, and the last one is kept.
 */
#include "engine/scene/Scenes.h"

#include <filesystem>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"

namespace engine {

Scenes& Scenes::Get() {
    return World::Current().GetScenes();
}

// Shared by all Scenes objects and empty until SetMapLoader is called; LoadEntry reports an error
// if a map needs it before then.
Scenes::MapLoader& Scenes::Loader() {
    static MapLoader loader;
    return loader;
}
void Scenes::SetMapLoader(MapLoader loader) {
    Loader() = std::move(loader);
}

bool Scenes::Exists(const std::string& name) {
    return Project::Get().BuildIndex(name) >= 0;
}

bool Scenes::Load(const std::string& name) {
    if (!Exists(name)) {
        Log::Error("cannot load scene '", name, "': it is not in the build list");
        return false;
    }
    // A second request before the pending one is processed replaces it.
    pending_ = name;
    return true;
}

bool Scenes::Load(int buildIndex) {
    const auto& list = world_.GetProject().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        Log::Error("cannot load scene at build position ", buildIndex, ": the build list has ", list.size(),
                   " scenes");
        return false;
    }
    pending_ = list[buildIndex].name;
    return true;
}

void Scenes::ProcessPendingLoad() {
    if (pending_.empty()) return;
    // The name is taken out before loading, so a request made during the load is kept for the next
    // call and not wiped.
    std::string name = std::move(pending_);
    pending_.clear();
    LoadNow(name);
}

bool Scenes::LoadEntry(const SceneEntry& entry, int index, LoadReport& report) {
    // Modules are told while the old scene still exists. From here on there is no way back: if
    // loading fails, the old scene is gone, and OnSceneLoaded is still called at the end.
    for (auto& m : world_.Modules()) m->OnSceneUnloading();
    uint32_t old = world_.CurrentSceneId();
    world_.UnloadScene(old);
    world_.SetCurrentSceneId(nextSceneId_++);
    // The new scene's physics steps and draws count from its own first frame,
    // so it plays the same however it was reached (from the map, a replay, or
    // the command line), and a recorded run of it replays anywhere.
    world_.GetTime().accumulator = 0;
    world_.GetRandom().Seed(world_.RandomSeed());
    activeName_ = entry.name;
    activeIndex_ = index;
    ++loadCount_;
    bool ok = true;
    if (!entry.scene.empty()) {
        // An entry containing ".json" is used as a path; a bare name such as "intro" becomes
        // scenes/intro.scene.json in the content folder.
        std::string path = entry.scene.find(".json") != std::string::npos
                               ? entry.scene
                               : Resources::ContentPath("scenes/" + entry.scene + ".scene.json");
        std::error_code ec;
        // Only entries from the build list get this message; a file opened directly has index -1
        // and goes straight to SceneLoader.
        if (index >= 0 && !std::filesystem::exists(path, ec)) {
            report.errors.push_back("scene '" + entry.name + "' is in the build list but not built yet (" +
                                    path + " does not exist)");
            ok = false;
        } else {
            ok = SceneLoader::LoadFile(world_, path, report);
        }
    }
    // The map is read after the scene file, and not at all if that failed.
    if (ok && !entry.map.empty()) {
        std::error_code ec;
        std::string mapPath =
            std::filesystem::path(entry.map).is_absolute() || std::filesystem::exists(entry.map, ec)
                ? entry.map
                : Resources::ContentPath(entry.map);
        if (!Loader()) {
            report.errors.push_back(mapPath + ": no level loader is set up to read maps");
            ok = false;
        } else {
            ok = Loader()(world_, mapPath, report);
        }
    }
    for (auto& m : world_.Modules()) m->OnSceneLoaded();
    return ok;
}

bool Scenes::LoadNow(const std::string& nameOrFile, LoadReport* reportOut) {
    LoadReport report;
    std::error_code ec;
    const auto& list = world_.GetProject().buildList;
    int index = world_.GetProject().BuildIndex(nameOrFile);
    bool ok;
    // The build list wins over a file of the same name. A file gets its name up to the first dot,
    // so "levels/test.scene.json" becomes "test". If neither is found, LoadEntry is not called and
    // the current scene stays.
    if (index >= 0) {
        ok = LoadEntry(list[index], index, report);
    } else if (std::filesystem::exists(nameOrFile, ec)) {
        SceneEntry e;
        e.name = std::filesystem::path(nameOrFile).filename().string();
        if (auto p = e.name.find('.'); p != std::string::npos) e.name = e.name.substr(0, p);
        e.scene = nameOrFile;
        ok = LoadEntry(e, -1, report);
    } else {
        report.errors.push_back("no scene named '" + nameOrFile + "' in the build list, and no such file");
        ok = false;
    }
    lastReport_ = report;
    if (reportOut) *reportOut = report;
    return ok && report.Ok();
}

bool Scenes::LoadMapAsScene(const std::string& sceneName, const std::string& scene,
                            const std::string& mapPath, LoadReport* reportOut) {
    LoadReport report;
    SceneEntry e{sceneName, scene, mapPath};
    // The name need not be in the build list; with a negative index the scene still loads.
    int index = world_.GetProject().BuildIndex(sceneName);
    bool ok = LoadEntry(e, index, report);
    lastReport_ = report;
    if (reportOut) *reportOut = report;
    return ok && report.Ok();
}

}  // namespace engine
