/*
 * Chooses the element to focus from centres and optional half sizes. Next looks in one direction
 * from a given element and prefers those that overlap it sideways, falling back to the best score;
 * First takes the topmost row and its leftmost element. Both return an index, or -1 when nothing
 * qualifies.
 */
#include "kit/ui/FocusSearch.h"

#include <cmath>
#include <limits>

namespace kit::FocusSearch {

namespace {
// Elements within this many canvas pixels of each other share a row or column.
constexpr float kSameLine = 8;
}  // namespace

int Next(const std::vector<engine::Vec2>& centres, int from, Direction d,
         const std::vector<engine::Vec2>* halfSizes) {
    if (from < 0 || from >= static_cast<int>(centres.size())) return -1;
    const bool sized = halfSizes && halfSizes->size() == centres.size();
    const engine::Vec2 at = centres[static_cast<size_t>(from)];
    const bool horizontal = d == Direction::Left || d == Direction::Right;
    auto acrossHalf = [&](int i) {
        if (!sized) return 0.f;
        const engine::Vec2 h = (*halfSizes)[static_cast<size_t>(i)];
        return horizontal ? h.y : h.x;
    };
    int best = -1, bestInBeam = -1;
    float bestScore = std::numeric_limits<float>::max(), bestAlong = std::numeric_limits<float>::max();
    float bestAcross = 0;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        if (i == from) continue;
        const float dx = centres[static_cast<size_t>(i)].x - at.x;
        const float dy = centres[static_cast<size_t>(i)].y - at.y;
        float along = 0, across = 0;
        switch (d) {
            case Direction::Left:
                along = -dx, across = std::abs(dy);
                break;
            case Direction::Right:
                along = dx, across = std::abs(dy);
                break;
            case Direction::Up:
                along = -dy, across = std::abs(dx);
                break;
            case Direction::Down:
                along = dy, across = std::abs(dx);
                break;
        }
        if (along < kSameLine) continue;
        // Sideways distance counts double: 100 ahead and 30 aside scores 160 and loses to 150
        // straight ahead.
        const float score = along + 2 * across;
        if (score < bestScore) best = i, bestScore = score;
        // The beam is the strip where the two extents overlap: moving right between elements of
        // half height 20, the centres must be less than 40 apart in y.
        const bool inBeam = sized && across < acrossHalf(from) + acrossHalf(i);
        // A candidate more than 8 pixels nearer wins outright; within 8 pixels both count as one
        // line, and the smaller sideways offset decides.
        if (inBeam && (along < bestAlong - kSameLine ||
                       (std::abs(along - bestAlong) <= kSameLine && across < bestAcross))) {
            bestInBeam = i, bestAlong = along, bestAcross = across;
        }
    }
    return bestInBeam >= 0 ? bestInBeam : best;
}

int First(const std::vector<engine::Vec2>& centres) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(centres.size()); ++i) {
        if (best < 0) {
            best = i;
            continue;
        }
        const engine::Vec2 c = centres[static_cast<size_t>(i)], b = centres[static_cast<size_t>(best)];
        // Smaller y is higher on the canvas. Heights within 8 pixels count as one row, where x
        // decides.
        if (c.y < b.y - kSameLine || (std::abs(c.y - b.y) <= kSameLine && c.x < b.x)) best = i;
    }
    return best;
}

}  // namespace kit::FocusSearch
