/*
 * Makes a tile map with one 64-tile tileset and no layers; callers size each layer to match, fill
 * it and attach it themselves.
 */
#pragma once
// The 200x30 map skeleton the level benchmarks fill in their own ways.
#include <string>

#include "engine/tiled/TiledMap.h"

namespace bench {

constexpr int kMapWidth = 200, kMapHeight = 30;

inline engine::TiledMap EmptyBenchMap(const std::string& tilesetImage) {
    engine::TiledMap map;
    map.width = kMapWidth;
    map.height = kMapHeight;
    map.tileWidth = map.tileHeight = 32;
    engine::TiledTileset ts;
    ts.firstGid = 1;
    ts.name = "terrain";
    ts.tileCount = 64;
    ts.columns = 8;
    ts.tileWidth = ts.tileHeight = 32;
    ts.image = tilesetImage;
    ts.imageWidth = ts.imageHeight = 256;
    // With firstGid 1, ids 0 to 15 make gids 1 to 16 solid; 17 to 64 stay passable.
    for (int id = 0; id < 16; ++id) ts.tileProperties[id] = {{"solid", "bool", true, ""}};
    map.tilesets.push_back(ts);
    return map;
}

inline engine::TiledLayer BenchLayer(int id, const char* name, const std::string& kind) {
    engine::TiledLayer l;
    l.id = id;
    l.name = name;
    l.kind = kind;
    l.width = kMapWidth;
    l.height = kMapHeight;
    // Only tile layers get cells: 6,000, indexed y * 200 + x.
    if (kind == "tilelayer") l.tiles.resize(size_t(kMapWidth * kMapHeight));
    return l;
}

}  // namespace bench
