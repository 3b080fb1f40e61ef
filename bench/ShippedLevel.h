#pragma once
// Shipped levels, and maps made from them at benchmark time, played as
// `hilt --headless --level FILE --input SCRIPT` plays them: the same
// modules, the same loader, the level's own input script.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Modules.h"
#include "app/Options.h"
#include "engine/app/AppServices.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledWriter.h"

namespace bench {

constexpr float kFrameSeconds = 1.f / 60;

inline std::string LevelFile(int level, const char* suffix) {
    char name[40];
    std::snprintf(name, sizeof name, "levels/level-%02d%s", level, suffix);
    return engine::Resources::ContentPath(name);
}

// Once per process: the project, quiet logs, no network.
inline bool PrepareProcess(std::string& error) {
    static bool ready = false;
    if (ready) return true;
    engine::Log::SetQuiet(true);
    engine::LoadReport report;
    if (!engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report)) {
        error = "cannot read content/project.json";
        return false;
    }
    engine::Project::Get().configHosts = {"http://127.0.0.1:9", "http://127.0.0.1:9"};
    engine::AppServices::SetHeadless(true);
    ready = true;
    return true;
}

// A fresh world with the level loaded as `hilt --level` loads it; no frame run yet.
inline std::unique_ptr<engine::World> StartLevel(const std::string& mapPath, const std::string& script,
                                                 std::string& error) {
    if (!PrepareProcess(error)) return nullptr;
    engine::Prefs::Global().DeleteAll();
    engine::ParticleBurst::SeedEffects(0);
    auto world = std::make_unique<engine::World>();
    world->GetRandom().Seed(0);
    world->GetTime().fixedDeltaTime = engine::Project::Get().fixedStep;
    app::Options options;
    options.headless = true;
    options.input = script;
    bool window = false;
    if (!app::InstallModules(*world, options, window, error)) return nullptr;
    engine::LoadReport report;
    if (!world->GetScenes().LoadMapAsScene(app::LevelSceneNameForMap(mapPath), "LevelCommon", mapPath,
                                           &report)) {
        error = report.errors.empty() ? "cannot load " + mapPath : report.errors.front();
        return nullptr;
    }
    return world;
}

inline bool ReadShippedMap(int level, engine::TiledMap& map, std::string& error) {
    return engine::LoadTiledMap(LevelFile(level, ".tmj"), map, error);
}

// Widens the map by `count` + 2 * `gap` columns, the floor rows of its first
// column carried on under them, and places `count` copies of the level's
// first Snail there, one a tile, starting `gap` tiles past the old edge.
inline bool AddFarWalkers(engine::TiledMap& map, int count, int gap, std::string& error) {
    const engine::TiledObject* snail = nullptr;
    engine::TiledLayer* enemies = nullptr;
    int nextId = 1;
    for (engine::TiledLayer& l : map.layers)
        for (const engine::TiledObject& o : l.objects) {
            nextId = std::max(nextId, o.id + 1);
            if (!snail && o.templateName == "Snail") {
                snail = &o;
                enemies = &l;
            }
        }
    if (!snail) {
        error = "the level has no Snail to copy";
        return false;
    }
    const int oldWidth = map.width, extra = count + 2 * gap;
    map.width += extra;
    for (engine::TiledLayer& l : map.layers) {
        if (l.kind != "tilelayer") continue;
        std::vector<engine::TiledTile> tiles(size_t(map.width) * size_t(l.height));
        for (int y = 0; y < l.height; ++y)
            for (int x = 0; x < map.width; ++x)
                tiles[size_t(y) * size_t(map.width) + size_t(x)] =
                    x < l.width ? l.TileAt(x, y)
                                : (l.name == "Ground" ? l.TileAt(0, y) : engine::TiledTile{});
        l.tiles = std::move(tiles);
        l.width = map.width;
    }
    engine::TiledObject copy = *snail;
    const float tile = float(map.tileWidth);
    std::vector<engine::TiledObject> added;
    for (int i = 0; i < count; ++i) {
        copy.id = nextId++;
        copy.x = (float(oldWidth + gap + i) + 0.5f) * tile;
        added.push_back(copy);
    }
    enemies->objects.insert(enemies->objects.end(), added.begin(), added.end());
    return true;
}

// Takes the hero out: without one, every enemy's proximity check leaves it awake.
inline void RemoveHero(engine::TiledMap& map) {
    for (engine::TiledLayer& l : map.layers)
        std::erase_if(l.objects, [](const engine::TiledObject& o) { return o.templateName == "Player"; });
}

// The map written where the loader reads it; removed when this goes.
struct TempMap {
    std::filesystem::path path;
    explicit TempMap(engine::TiledMap map, const std::string& tag) {
        path = std::filesystem::temp_directory_path() /
               ("hilt-bench-" + tag + "-" + std::to_string(::getpid()) + ".tmj");
        // The tilesets' images stay where the shipped map has them.
        const std::filesystem::path from = std::filesystem::path(map.path).parent_path();
        for (engine::TiledTileset& ts : map.tilesets)
            for (std::string* file : {&ts.image, &ts.source})
                if (!file->empty() && std::filesystem::path(*file).is_relative())
                    *file = std::filesystem::absolute(from / *file).string();
        std::ofstream(path) << engine::WriteTiledMapJson(map);
    }
    TempMap(const TempMap&) = delete;
    TempMap& operator=(const TempMap&) = delete;
    ~TempMap() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

// Min, median and max of a sample.
struct Spread {
    double min = 0, median = 0, max = 0;
};
inline Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}
inline std::string Show(const Spread& s, const char* unit, int decimals = 2) {
    char text[120];
    std::snprintf(text, sizeof text, "%.*f / %.*f / %.*f %s", decimals, s.min, decimals, s.median, decimals,
                  s.max, unit);
    return text;
}

inline double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace bench
