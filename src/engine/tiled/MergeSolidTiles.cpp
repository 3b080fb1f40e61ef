/*
 * Covers the solid cells of a row-major grid with rectangles. Each row is split into runs of solid
 * cells; a run with the same start and width as one ending on the row above makes that rectangle
 * taller, and other runs start a new one.
 */
#include "engine/tiled/MergeSolidTiles.h"

#include <cstddef>

namespace engine {

std::vector<TileRect> MergeSolidTiles(int width, int height, const std::vector<bool>& solid) {
    std::vector<TileRect> rects;
    if (width <= 0 || height <= 0 || solid.size() != size_t(width) * size_t(height)) return rects;
    // Indices into rects of the runs that ended on the previous row, left to right.
    std::vector<size_t> open, next;
    for (int y = 0; y < height; ++y) {
        next.clear();
        // Only moves forward, since both rows' runs are ordered left to right.
        size_t o = 0;
        const size_t row = size_t(y) * size_t(width);
        for (int x = 0; x < width;) {
            if (!solid[row + size_t(x)]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < width && solid[row + size_t(x)]) ++x;
            int w = x - start;
            while (o < open.size() && rects[open[o]].x < start) ++o;
            // A run of 3 below a run of 2 starts a new rectangle.
            if (o < open.size() && rects[open[o]].x == start && rects[open[o]].w == w) {
                ++rects[open[o]].h;
                next.push_back(open[o]);
            } else {
                rects.push_back({start, y, w, 1});
                next.push_back(rects.size() - 1);
            }
        }
        open.swap(next);
    }
    return rects;
}

}  // namespace engine
