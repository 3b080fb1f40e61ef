// Parsing a level-sized Tiled map: 200x30 tiles, two tile layers, 300 objects.
#include <benchmark/benchmark.h>

#include <random>

#include "BenchMap.h"
#include "engine/tiled/MergeSolidTiles.h"
#include "engine/tiled/TileDataCodec.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledWriter.h"

namespace {

using engine::TiledMap;

// Builds the same map on each call: the seed is fixed and mt19937 gives the same sequence on any
// platform. BM_Write uses the map itself, the other benchmarks the text that CsvText makes of it.
TiledMap MakeLevel() {
    std::mt19937 rng(7);
    TiledMap map = bench::EmptyBenchMap("../tilesets/terrain.png");
    const auto layer = bench::BenchLayer;
    engine::TiledLayer ground = layer(1, "Ground", "tilelayer"), deco = layer(2, "Decor", "tilelayer");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x) {
            // Rows 26 to 29 are solid; above them every sixth row has platforms 7 tiles long with
            // gaps of 14: x = 0 to 6, then 21 to 27.
            bool floor = y >= 26 || (y % 6 == 0 && (x / 7) % 3 == 0);
            if (floor) ground.tiles[size_t(y * 200 + x)].gid = 1 + rng() % 16;
            if (rng() % 5 == 0) deco.tiles[size_t(y * 200 + x)] = {uint32_t(17 + rng() % 40), rng() % 2 == 0};
        }
    engine::TiledLayer things = layer(3, "Objects", "objectgroup");
    const char* kinds[] = {"Coin", "Star", "EnemyWalker", "Checkpoint", "Spikes"};
    for (int i = 0; i < 300; ++i) {
        engine::TiledObject o;
        o.id = i + 1;
        o.name = "thing" + std::to_string(i);
        o.templateName = kinds[i % 5];
        // Spread over 200 * 32 by 30 * 32 pixels, so the objects start within the map's area at 32
        // px a tile.
        o.x = float(rng() % 6400);
        o.y = float(rng() % 960);
        o.width = o.height = 32;
        o.properties = {{"Health.maxHealth", "int", int(rng() % 10), ""},
                        {"PathMover.speed", "float", 1.5, ""},
                        {"SpriteView.color", "color", "#ffff8000", ""}};
        things.objects.push_back(o);
    }
    map.layers = {ground, deco, things};
    return map;
}

// Made on the first call and kept, so building it stays out of the timed loops. Tile data is an
// array of numbers here, which ZlibText relies on.
const std::string& CsvText() {
    static const std::string text = engine::WriteTiledMapJson(MakeLevel());
    return text;
}

// The same map with its tile layers as base64 zlib.
const std::string& ZlibText() {
    static const std::string text = [] {
        nlohmann::json j = nlohmann::json::parse(CsvText());
        for (auto& layer : j["layers"]) {
            // Object layers have no tile data to pack.
            if (layer["type"] != "tilelayer") continue;
            std::string bytes;
            for (const auto& g : layer["data"]) {
                uint32_t v = g.get<uint32_t>();
                // Tiled packs each gid as 4 bytes, lowest first: 300 becomes 2C 01 00 00.
                for (int b = 0; b < 4; ++b) bytes.push_back(char((v >> (8 * b)) & 0xFF));
            }
            // Compressed first, then turned into base64, because raw zlib bytes cannot stand in
            // JSON text. The two fields below tell the reader to undo both.
            layer["data"] =
                engine::EncodeBase64(engine::DeflateTileData(bytes, engine::TileCompression::Zlib));
            layer["encoding"] = "base64";
            layer["compression"] = "zlib";
        }
        return j.dump();
    }();
    return text;
}

void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        TiledMap map;
        std::string error;
        if (!engine::ParseTiledMap(text, "bench.tmj", "", map, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(map);
    }
    // The rate counts the bytes of the encoded text, so compare the two encodings by time and not
    // by rate.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_ParseCsv(benchmark::State& state) {
    Parse(state, CsvText());
}
void BM_ParseBase64Zlib(benchmark::State& state) {
    Parse(state, ZlibText());
}

void BM_SolidRects(benchmark::State& state) {
    TiledMap map;
    std::string error;
    engine::ParseTiledMap(CsvText(), "bench.tmj", "", map, error);
    const auto& ground = *map.FindLayer("Ground");
    for (auto _ : state) {
        // SolidCells runs inside the loop, so its cost is part of the figure; parsing is not.
        auto rects = engine::MergeSolidTiles(ground.width, ground.height, map.SolidCells(ground));
        benchmark::DoNotOptimize(rects);
    }
}

void BM_Write(benchmark::State& state) {
    TiledMap map = MakeLevel();
    for (auto _ : state) benchmark::DoNotOptimize(engine::WriteTiledMapJson(map));
}

BENCHMARK(BM_ParseCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBase64Zlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolidRects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
