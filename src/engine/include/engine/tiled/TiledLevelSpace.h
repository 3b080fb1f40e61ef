#pragma once
#include "engine/core/Math.h"
#include "engine/tiled/MergeSolidTiles.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledObject.h"

namespace engine {

// Tiled pixels to world units. One tile is one unit and y points up, with the
// map's bottom edge at y = 0: tile (col, row) covers x in [col, col + 1] and
// y in [H - row - 1, H - row], where H is the map's height in tiles.
struct TiledLevelSpace {
    float tileWidth = 1, tileHeight = 1;
    int mapHeight = 0;

    TiledLevelSpace() = default;
    explicit TiledLevelSpace(const TiledMap& map);

    Vec2 ToWorld(float px, float py) const { return {px / tileWidth, float(mapHeight) - py / tileHeight}; }
    // A pixel offset (y down) as a world offset (y up).
    Vec2 ToWorldOffset(float dx, float dy) const { return {dx / tileWidth, -dy / tileHeight}; }
    Vec2 ToWorldSize(float w, float h) const { return {w / tileWidth, h / tileHeight}; }

    // Where a Tiled object's scene object goes: the centre of a rectangle,
    // ellipse or tile object (turned with it), else the object's own point.
    Vec2 ObjectPosition(const TiledObject& o) const;
    // Tiled turns clockwise, the scene counter-clockwise.
    static float ObjectRotation(const TiledObject& o) { return o.rotation == 0 ? 0.f : -o.rotation; }
    static bool HasArea(const TiledObject& o);

    Vec2 RectCentre(const TileRect& r) const {
        return {float(r.x) + float(r.w) * 0.5f, float(mapHeight) - float(r.y) - float(r.h) * 0.5f};
    }
};

}  // namespace engine
