// Loading a level: a 200x30-tile Tiled map with 300 objects of a few
// templates, read from disk and built into a world with physics. Goal: 20 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "BenchMap.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledWriter.h"

namespace {

using nlohmann::json;

// The map's objects refer to these four names through templateName, so both benchmarks register
// them before building.
void AddTemplates() {
    engine::Resources::AddTemplate("BenchCoin",
                                   json::parse(R"({"name": "Coin", "tag": "Item", "layer": 11, "components": [
            {"type": "SpriteView", "sprite": "coin_0"},
            {"type": "BoxCollider", "size": [0.5, 0.5], "isTrigger": true}]})"));
    engine::Resources::AddTemplate("BenchEnemy", json::parse(R"({"name": "Enemy", "components": [
            {"type": "Body", "fixedRotation": true},
            {"type": "BoxCollider", "size": [0.8, 1.2]}],
            "children": [{"name": "Gfx", "components": [{"type": "SpriteView", "sprite": "enemy_0"}]}]})"));
    engine::Resources::AddTemplate("BenchZone", json::parse(R"({"name": "Zone", "components": [
            {"type": "BoxCollider", "isTrigger": true}]})"));
    engine::Resources::AddTemplate(
        "BenchSign",
        json::parse(R"({"name": "Sign", "components": [{"type": "SpriteView", "sprite": "sign"}]})"));
}

// The fixed seed and plain rng() % n give the same level on every run. Adding, removing or moving
// a draw changes everything after it, and results then no longer compare with earlier ones.
engine::TiledMap MakeLevel() {
    std::mt19937 rng(11);
    engine::TiledMap map = bench::EmptyBenchMap("terrain.png");
    auto tileLayer = [](int id, const char* name) { return bench::BenchLayer(id, name, "tilelayer"); };
    engine::TiledLayer ground = tileLayer(1, "Ground"), decor = tileLayer(2, "Decor");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            // A floor with pits, and platforms of uneven length.
            bool floor = y >= 26 && (x / 13) % 5 != 4;
            // Rows 0, 5, 10, 15 and 20 take a tile where the remainder is below 6: at y 5, x 5
            // gives 50 % 23 = 4 and is filled, while x 6 gives 11 and is not.
            bool platform = y % 5 == 0 && y < 25 && (x * 7 + y * 3) % 23 < 6;
            // The floor breaks at columns 52 to 64, 117 to 129 and 182 to 194, where x / 13 is 4,
            // 9 and 14. The gids drawn are 1 to 16, the solid ones; decor below uses 17 to 56,
            // none of them solid.
            if (floor || platform) ground.tiles[size_t(y * 200 + x)].gid = 1 + rng() % 16;
            if (rng() % 6 == 0)
                decor.tiles[size_t(y * 200 + x)] = {uint32_t(17 + rng() % 40), rng() % 2 == 0};
        }

    engine::TiledLayer things = bench::BenchLayer(3, "Objects", "objectgroup");
    const char* kinds[] = {"BenchCoin", "BenchCoin", "BenchEnemy", "BenchZone", "BenchSign"};
    // Five kinds in rotation make 120 coins and 60 each of enemies, zones and signs.
    for (int i = 0; i < 300; ++i) {
        engine::TiledObject o;
        o.id = i + 1;
        o.name = "thing" + std::to_string(i);
        o.templateName = kinds[i % 5];
        // Positions are in pixels: 6400 is the full map width of 200 * 32, and y stays below 800,
        // above the floor's top at 26 * 32 = 832.
        o.x = float(rng() % 6400);
        o.y = float(rng() % 800);
        o.width = 32 + float(rng() % 64);
        o.height = 32;
        o.properties = {{"SpriteView.color", "color", "#ffff8000", ""},
                        {"SpriteView.sortingOrder", "int", 3, ""}};
        // Index 3 is BenchZone, which has no SpriteView, so its overrides address the collider and
        // the tag instead.
        if (i % 5 == 3)
            o.properties = {{"BoxCollider.offset", "string", "0, 0.5", ""}, {"tag", "string", "Bound", ""}};
        things.objects.push_back(o);
    }
    map.layers = {ground, decor, things};
    return map;
}

// Written once, removed at exit.
struct LevelFile {
    // The process id keeps benchmarks running at the same time from sharing a file.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("hilt-bench-level-" + std::to_string(::getpid()) + ".tmj");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anyone reads it.
    LevelFile() { std::ofstream(path) << engine::WriteTiledMapJson(MakeLevel()); }
    ~LevelFile() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::string& LevelPath() {
    // The first call writes the file and later calls reuse it. Both benchmarks call this outside
    // their timed loops.
    static const LevelFile file;
    static const std::string path = file.path.string();
    return path;
}

// From the file on disk to an active level with its Box2D bodies.
void BM_LoadLevel(benchmark::State& state) {
    AddTemplates();
    const std::string& path = LevelPath();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        world->AddModule(std::make_unique<engine::PhysicsWorld>());
        state.ResumeTiming();
        engine::LoadReport report;
        if (!engine::BuildTiledLevel(*world, path, report) || !report.Ok()) {
            state.SkipWithError(report.errors.empty() ? "load failed" : report.errors[0].c_str());
            break;
        }
        world->Frame(0.02f);  // the first physics step puts every collider into Box2D
        state.PauseTiming();
        // Destroyed here while the clock is paused; left to the end of the scope, the teardown
        // would be timed.
        world.reset();
        state.ResumeTiming();
    }
}

// Building only, from a map already read.
void BM_BuildLevel(benchmark::State& state) {
    AddTemplates();
    engine::TiledMap parsed;
    std::string error;
    if (!engine::LoadTiledMap(LevelPath(), parsed, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // One const map serves every iteration, so no build can change the input of the next.
    auto map = std::make_shared<const engine::TiledMap>(std::move(parsed));
    for (auto _ : state) {
        state.PauseTiming();
        // No physics module and no frame here, so the figure leaves out the Box2D work that
        // BM_LoadLevel includes.
        auto world = std::make_unique<engine::World>();
        state.ResumeTiming();
        engine::LoadReport report;
        engine::TiledLevelBuilder builder(*world, report);
        benchmark::DoNotOptimize(builder.Build(map));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
