#pragma once
#include <SDL_rect.h>

#include <utility>
#include <vector>

namespace engine {

// The screen rectangles that opaque tiles fill in this frame, each with its
// layer's sorting order: what is drawn lower in the order under them never
// shows, so a large picture can leave those pixels out.
class TileCover {
public:
    void Clear() { rects_.clear(); }
    bool Empty() const { return rects_.empty(); }
    void Add(int order, const SDL_Rect& rect);
    // The parts of `area` that no tile drawn above `order` fills, in as few
    // rectangles as the columns allow; `out` is replaced.
    void Uncovered(const SDL_Rect& area, int order, std::vector<SDL_Rect>& out) const;

private:
    struct Entry {
        int order;
        SDL_Rect rect;
    };
    std::vector<Entry> rects_;
    mutable std::vector<SDL_Rect> over_;
    mutable std::vector<int> edges_;
    mutable std::vector<std::pair<int, int>> spans_, open_;
};

}  // namespace engine
