#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tiled/TiledProperty.h"

namespace engine {

// A point object of this class moves the hero's start when a map is played
// with --level; a level loaded from the build list ignores it.
inline constexpr const char* kStartHereClass = "StartHere";

// Positions are in pixels as Tiled stores them: the top-left corner, except
// for tile objects (gid != 0) whose (x, y) is the bottom-left corner.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string templateName;  // the object's class (Tiled 1.9+) or type (older Tiled)
    float x = 0, y = 0, width = 0, height = 0, rotation = 0;
    bool visible = true;
    uint32_t gid = 0;  // flip flags stripped
    bool flipH = false, flipV = false;
    bool point = false, ellipse = false;
    std::vector<Vec2> polygon, polyline;  // relative to (x, y)
    std::vector<TiledProperty> properties;
    int line = 0;  // in the map file, when read from XML
};

}  // namespace engine
