#pragma once
#include <vector>

namespace engine {

// In tile coordinates: x, y of the top-left cell, counted from the map's top-left.
struct TileRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const TileRect&) const = default;
};

// Covers the solid cells (row-major, width * height) with few disjoint
// rectangles: runs along each row, and a run exactly below an open run of the
// same span extends it downward. A grid whose size does not match gives none.
std::vector<TileRect> MergeSolidTiles(int width, int height, const std::vector<bool>& solid);

}  // namespace engine
