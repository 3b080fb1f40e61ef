#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The rect of a UI element under a Canvas, in canvas pixels (origin top-left, y down).
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};  // 0..1 of the parent rect, (0,0) = top-left
    Vec2 pivot{0.5f, 0.5f};                             // (0,0) = top-left
    Vec2 anchoredPosition{0, 0};                        // canvas pixels, y down
    Vec2 sizeDelta{100, 100};
    // The virtual buttons this element answers to, comma-separated; "" for none.
    std::string inputButton;
    bool AnswersTo(std::string_view button) const;
    bool raycastTarget = true;

    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
        bool Contains(Vec2 p) const {
            return w > 0 && h > 0 && p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
        }
        Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    };
    // Uses the parents' UiRects and the objects' localScale, so an element scaled to 0 has an empty rect.
    Rect CanvasRect() const;
};

}  // namespace engine
