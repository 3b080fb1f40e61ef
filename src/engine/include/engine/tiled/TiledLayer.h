#pragma once
#include <string>
#include <vector>

#include "engine/tiled/TiledObject.h"
#include "engine/tiled/TiledProperty.h"
#include "engine/tiled/TiledTile.h"

namespace engine {

// A tile, object or image layer. Groups are flattened away: a layer inside a
// group carries the group's path, is visible only when its groups are, sums
// their offsets, multiplies their opacity and inherits properties it does not
// set itself.
struct TiledLayer {
    int id = 0;
    std::string name;
    std::string kind;   // "tilelayer" | "objectgroup" | "imagelayer"
    std::string group;  // enclosing groups' names joined by '/', empty at top level
    int width = 0, height = 0;
    bool visible = true;
    float opacity = 1, offsetX = 0, offsetY = 0;
    std::vector<TiledTile> tiles;  // row-major, width * height
    std::vector<TiledObject> objects;
    std::string image;  // image layers, relative to the map's folder
    std::vector<TiledProperty> properties;

    const TiledTile& TileAt(int x, int y) const { return tiles[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace engine
