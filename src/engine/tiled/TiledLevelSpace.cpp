#include "engine/tiled/TiledLevelSpace.h"

#include <cmath>

namespace engine {

TiledLevelSpace::TiledLevelSpace(const TiledMap& map)
    : tileWidth(map.tileWidth > 0 ? float(map.tileWidth) : 1.f),
      tileHeight(map.tileHeight > 0 ? float(map.tileHeight) : 1.f),
      mapHeight(map.height) {}

bool TiledLevelSpace::HasArea(const TiledObject& o) {
    return !o.point && o.polygon.empty() && o.polyline.empty() && o.width > 0 && o.height > 0;
}

Vec2 TiledLevelSpace::ObjectPosition(const TiledObject& o) const {
    if (!HasArea(o)) return ToWorld(o.x, o.y);
    // Tiled turns an object about its (x, y): the top-left corner, or the
    // bottom-left one for tile objects.
    float hx = o.width * 0.5f, hy = o.gid != 0 ? -o.height * 0.5f : o.height * 0.5f;
    float rad = o.rotation * kPi / 180.f, c = std::cos(rad), s = std::sin(rad);
    return ToWorld(o.x + hx * c - hy * s, o.y + hx * s + hy * c);
}

}  // namespace engine
