#pragma once
#include <cstddef>

namespace engine {

// What a Tiled file may hold before it is refused, in either format: enough
// for any level a person makes, little enough that a hostile file cannot
// take the memory, the stack or the time.
struct TiledLimits {
    static constexpr size_t kMaxFileBytes = size_t(32) << 20;
    // Of JSON objects and arrays, or of XML elements.
    static constexpr int kMaxDepth = 200;
    static constexpr size_t kMaxElements = size_t(1) << 20;
    // XML attributes (and property texts) longer than this hold no level data.
    static constexpr size_t kMaxAttributeBytes = size_t(1) << 20;
    // Names, classes, kinds and file names; the text of a string property.
    static constexpr size_t kMaxNameBytes = 1024;
    static constexpr size_t kMaxTextBytes = size_t(64) << 10;
    // Cells of the map itself (a 1024x1024 level is many times any real one).
    static constexpr long long kMaxMapCells = 1ll << 20;
    // Pixels of a tile, its margin and spacing, and of a tileset image side.
    static constexpr int kMaxTilePixels = 4096;
    static constexpr int kMaxImagePixels = 1 << 16;
    // Any coordinate or size in pixels.
    static constexpr double kMaxPixelCoordinate = 1e7;
    // Boxes the solid tiles may merge into.
    static constexpr size_t kMaxGroundBoxes = 20000;
};

}  // namespace engine
