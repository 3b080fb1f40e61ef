#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tiled/TiledLayer.h"
#include "engine/tiled/TiledProperty.h"
#include "engine/tiled/TiledTileset.h"

namespace engine {

// A Tiled map as plain data: what the file says, checked, nothing built from it.
struct TiledMap {
    std::string path;
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    // An infinite map is held as the finite map of its painted area, whose
    // top-left cell is (originX, originY) in the editor's tile coordinates;
    // its objects are moved with it.
    bool infinite = false;
    int originX = 0, originY = 0;
    std::vector<TiledTileset> tilesets;  // ordered by firstGid
    std::vector<TiledLayer> layers;      // groups flattened, in drawing order
    std::vector<TiledProperty> properties;
    // The tilesets and templates the map read, relative to its folder.
    std::vector<std::string> sourceFiles;

    // The tileset holding this gid (flags already stripped), or null.
    const TiledTileset* TilesetFor(uint32_t gid) const;
    const TiledLayer* FindLayer(std::string_view name) const;

    // A layer property "solid" decides for every tile of the layer; otherwise
    // the tile's own bool property "solid", else its class being "Solid".
    bool IsSolid(const TiledLayer& layer, const TiledTile& tile) const;
    // IsSolid for every cell of a tile layer, row-major.
    std::vector<bool> SolidCells(const TiledLayer& layer) const;
};

}  // namespace engine
