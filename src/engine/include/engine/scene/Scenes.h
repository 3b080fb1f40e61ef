#pragma once
#include <functional>
#include <string>

#include "engine/data/LoadContext.h"
#include "engine/data/Project.h"

namespace engine {

class World;

// Loads scenes by name or build position at the end of the frame: the old
// scene's objects go (except those kept across loads), the new one is built.
class Scenes {
public:
    explicit Scenes(World& world) : world_(world) {}
    static Scenes& Get();

    // Requests a load at the end of this frame; false (with a log line) for an unknown scene.
    bool Load(const std::string& name);
    bool Load(int buildIndex);
    // Loads at once (start-up, tests). A scene that is not in the build list may be a file path.
    bool LoadNow(const std::string& nameOrFile, LoadReport* report = nullptr);
    void ProcessPendingLoad();
    bool LoadPending() const { return !pending_.empty(); }

    const std::string& ActiveName() const { return activeName_; }
    int ActiveIndex() const { return activeIndex_; }
    static bool Exists(const std::string& name);
    const LoadReport& LastReport() const { return lastReport_; }
    int LoadCount() const { return loadCount_; }

    // Builds a Tiled map into the scene being loaded (set by the level loader).
    using MapLoader = std::function<bool(World&, const std::string& mapPath, LoadReport&)>;
    static void SetMapLoader(MapLoader loader);
    // A map file played as a level: the scene it is loaded with.
    bool LoadMapAsScene(const std::string& sceneName, const std::string& scene, const std::string& mapPath,
                        LoadReport* report = nullptr);

private:
    bool LoadEntry(const SceneEntry& entry, int index, LoadReport& report);
    static MapLoader& Loader();

    World& world_;
    std::string pending_;
    std::string activeName_;
    int activeIndex_ = -1;
    int loadCount_ = 0;
    uint32_t nextSceneId_ = 2;
    LoadReport lastReport_;
};

}  // namespace engine
