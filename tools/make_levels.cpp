// Starts a new level: a small Tiled map that already plays (flat ground, a
// player start, a few coins, a goal) and an input script that runs it to the
// goal. From then on the map and its script are edited by hand (or in Tiled,
// and with `hilt --record`); this tool never writes over an existing file.
// Usage: make_levels <repo-dir> <level-number>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledWriter.h"

namespace fs = std::filesystem;
using engine::TiledLayer;
using engine::TiledMap;
using engine::TiledObject;
using engine::TiledTile;

namespace {

constexpr int kTile = 64;
constexpr int kWidth = 40;
constexpr int kHeight = 16;
constexpr int kGroundTop = 3;  // the ground's surface, in tiles from the bottom
// Local ids in content/tilesets/terrain.tsj.
constexpr int kGroundTopTile = 0, kGroundFillTile = 1;

[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "make_levels: " << message << "\n";
    std::exit(1);
}

engine::TiledTileset LoadTerrain(const fs::path& levelsDir) {
    // Read through a stub map so the tileset's image is relative to the levels' folder.
    std::string stub = R"({"type":"map","orientation":"orthogonal","width":1,"height":1,"tilewidth":64,
        "tileheight":64,"infinite":false,"layers":[],"tilesets":[{"firstgid":1,"source":"../tilesets/terrain.tsj"}]})";
    TiledMap map;
    std::string error;
    if (!engine::ParseTiledMap(stub, (levelsDir / "stub.tmj").string(), levelsDir.string(), map, error))
        Fail(error);
    engine::TiledTileset ts = map.tilesets.at(0);
    ts.source.clear();
    return ts;
}

TiledLayer TileLayer(const std::string& name) {
    TiledLayer l;
    l.name = name;
    l.kind = "tilelayer";
    l.width = kWidth;
    l.height = kHeight;
    l.tiles.assign(size_t(kWidth) * kHeight, TiledTile{});
    return l;
}

void Put(TiledLayer& l, int x, int yFromBottom, int localId) {
    int row = kHeight - 1 - yFromBottom;
    l.tiles[size_t(row) * size_t(l.width) + size_t(x)] = TiledTile{uint32_t(localId + 1)};
}

// A point object at (x, y) in world units (the map's bottom edge is y = 0).
TiledObject Point(const std::string& templateName, float x, float y) {
    TiledObject o;
    o.name = o.templateName = templateName;
    o.point = true;
    o.x = x * kTile;
    o.y = (kHeight - y) * kTile;
    return o;
}

TiledLayer ObjectLayer(const std::string& name, std::vector<TiledObject> objects) {
    TiledLayer l;
    l.name = name;
    l.kind = "objectgroup";
    l.objects = std::move(objects);
    return l;
}

TiledMap TemplateMap(const engine::TiledTileset& terrain) {
    TiledMap map;
    map.width = kWidth;
    map.height = kHeight;
    map.tileWidth = map.tileHeight = kTile;
    map.tilesets.push_back(terrain);
    TiledLayer ground = TileLayer("Ground");
    for (int x = 0; x < kWidth; ++x)
        for (int y = 0; y < kGroundTop; ++y)
            Put(ground, x, y, y == kGroundTop - 1 ? kGroundTopTile : kGroundFillTile);
    std::vector<TiledObject> coins;
    for (int x = 8; x <= 12; ++x) coins.push_back(Point("Coin", float(x), kGroundTop + 0.8f));
    map.layers = {TileLayer("Back"),
                  ground,
                  TileLayer("Decor"),
                  ObjectLayer("Objects", {Point("Player", 3, kGroundTop + 1.f), Point("ItemManager", 1, 12),
                                          Point("Goal", kWidth - 6, kGroundTop + 1.5f)}),
                  ObjectLayer("Pickups", coins),
                  ObjectLayer("Enemies", {})};
    return map;
}

// Holds right from half a second in until well past the goal on the flat ground.
std::string TemplateScript() {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    events.push_back({{"t", 0.5}, {"press", "right"}});
    events.push_back({{"t", 9.0}, {"release", "right"}});
    return events.dump(1) + "\n";
}

void WriteNew(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) Fail("cannot write " + path.string());
    std::cout << "wrote " << path.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_levels <repo-dir> <level-number>\n";
        return 2;
    }
    char* end = nullptr;
    long number = std::strtol(argv[2], &end, 10);
    if (!end || *end != '\0' || number < 1 || number > 99) {
        std::cerr << "make_levels: '" << argv[2] << "' is not a level number (1 to 99)\n";
        return 2;
    }
    fs::path levels = fs::path(argv[1]) / "content" / "levels";
    if (!fs::is_regular_file(levels / ".." / "tilesets" / "terrain.tsj"))
        Fail("no " + (levels.parent_path() / "tilesets" / "terrain.tsj").string() + ": is '" + argv[1] +
             "' the repository?");
    std::string stem = std::string("level-") + (number < 10 ? "0" : "") + std::to_string(number);
    fs::path map = levels / (stem + ".tmj"), script = levels / (stem + ".input.json");
    for (const fs::path& p : {map, script})
        if (fs::exists(p)) Fail(p.string() + " exists; a level is scaffolded once, then edited by hand");

    WriteNew(map, engine::WriteTiledMapJson(TemplateMap(LoadTerrain(levels))));
    WriteNew(script, TemplateScript());
    std::cout << "next: add {\"name\": \"Level " << number
              << "\", \"scene\": \"LevelCommon\", \"map\": \"levels/" << stem
              << ".tmj\"} to the build list in content/project.json, edit the map, record a script with\n"
              << "  hilt --level " << map.string() << " --record " << script.string() << "\n"
              << "and check it with: hilt levels check --play " << map.string() << "\n";
    return 0;
}
