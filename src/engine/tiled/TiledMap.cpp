/*
 * Answers questions about a parsed map: which tileset owns a gid, which layer has a name, and
 * which cells are solid. The gid search relies on tilesets being sorted by firstGid.
 */
#include "engine/tiled/TiledMap.h"

namespace engine {

// Picks the last tileset starting at or below the gid: with starts 1 and 101, gid 150 is local id
// 49 of the second. Returns null if that tileset lacks the id.
const TiledTileset* TiledMap::TilesetFor(uint32_t gid) const {
    if (gid == 0) return nullptr;
    const TiledTileset* found = nullptr;
    for (const auto& ts : tilesets) {
        if (ts.firstGid > 0 && uint32_t(ts.firstGid) <= gid)
            found = &ts;
        else
            break;
    }
    if (!found) return nullptr;
    int64_t local = int64_t(gid) - found->firstGid;
    return local <= INT32_MAX && found->HasLocalId(int(local)) ? found : nullptr;
}

const TiledLayer* TiledMap::FindLayer(std::string_view name) const {
    for (const auto& l : layers)
        if (l.name == name) return &l;
    return nullptr;
}

namespace {
bool BoolValue(const TiledProperty& p) {
    return p.value.is_boolean() && p.value.get<bool>();
}
}  // namespace

bool TiledMap::IsSolid(const TiledLayer& layer, const TiledTile& tile) const {
    if (tile.gid == 0) return false;
    // The layer's 'solid' property outranks the tile's, which outranks the tile's class. A value
    // that is not a bool counts as false.
    if (const TiledProperty* p = FindTiledProperty(layer.properties, "solid")) return BoolValue(*p);
    const TiledTileset* ts = TilesetFor(tile.gid);
    if (!ts) return false;
    int local = int(tile.gid - uint32_t(ts->firstGid));
    if (auto it = ts->tileProperties.find(local); it != ts->tileProperties.end())
        if (const TiledProperty* p = FindTiledProperty(it->second, "solid")) return BoolValue(*p);
    auto cls = ts->tileClass.find(local);
    return cls != ts->tileClass.end() && cls->second == "Solid";
}

std::vector<bool> TiledMap::SolidCells(const TiledLayer& layer) const {
    std::vector<bool> solid(layer.tiles.size(), false);
    for (size_t i = 0; i < layer.tiles.size(); ++i) solid[i] = IsSolid(layer, layer.tiles[i]);
    return solid;
}

}  // namespace engine
