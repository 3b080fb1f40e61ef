/*
 * Finds which parts of an area are not hidden by rectangles of a higher order. Uncovered cuts the
 * area into columns at the rectangles' sides, collects the open gaps in each, and joins
 * neighbouring columns whose gaps match. Its scratch lists are members, so calls on one object
 * must not overlap.
 */
#include "engine/render/TileCover.h"

#include <algorithm>

namespace engine {

void TileCover::Add(int order, const SDL_Rect& rect) {
    if (rect.w > 0 && rect.h > 0) rects_.push_back({order, rect});
}

void TileCover::Uncovered(const SDL_Rect& area, int order, std::vector<SDL_Rect>& out) const {
    out.clear();
    if (area.w <= 0 || area.h <= 0) return;
    over_.clear();
    edges_ = {area.x, area.x + area.w};
    for (const Entry& e : rects_) {
        SDL_Rect clipped;
        if (e.order <= order || !SDL_IntersectRect(&e.rect, &area, &clipped)) continue;
        over_.push_back(clipped);
        edges_.push_back(clipped.x);
        edges_.push_back(clipped.x + clipped.w);
    }
    if (over_.empty()) return out.push_back(area);
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
    const int top = area.y, bottom = area.y + area.h;
    size_t firstOpen = 0;  // rectangles of the previous column, widened while the next one matches
    open_.clear();
    for (size_t i = 0; i + 1 < edges_.size(); ++i) {
        const int x0 = edges_[i], x1 = edges_[i + 1];
        spans_.clear();
        for (const SDL_Rect& r : over_)
            if (r.x <= x0 && r.x + r.w >= x1) spans_.push_back({r.y, r.y + r.h});
        std::sort(spans_.begin(), spans_.end());
        // The gaps between the covered spans, top to bottom.
        std::vector<std::pair<int, int>> gaps;
        // The max below keeps y at 10 when a span 0-10 is followed by 2-4 inside it.
        int y = top;
        for (auto [a, b] : spans_) {
            if (a > y) gaps.push_back({y, a});
            y = std::max(y, b);
        }
        if (y < bottom) gaps.push_back({y, bottom});
        // Covers at x 2-5 and 5-8 with equal rows leave one gap rectangle 2-8, not two. A fully
        // covered column ends the run.
        if (gaps == open_ && !gaps.empty()) {
            for (size_t k = firstOpen; k < out.size(); ++k) out[k].w = x1 - out[k].x;
            continue;
        }
        open_ = gaps;
        firstOpen = out.size();
        for (auto [a, b] : gaps) out.push_back({x0, a, x1 - x0, b - a});
    }
}

}  // namespace engine
