#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    int finger = 0;
    Vec2 position;  // canvas coordinates
};

// Behaviours that want pointer events also derive from this.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}  // to the element that got the down, wherever the up is
    virtual void OnPointerClick(const PointerEvent&) {}  // up over the same element that got the down
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // Not empty: a finger that went down on such an element slides between
    // elements that also say so. Onto one of a group it lets go of the
    // group's other one it held, and presses it; it keeps what it holds of
    // other groups (a thumb rolled from a direction onto jump holds both);
    // off them all it lets go of everything.
    virtual std::string_view SlideGroup() const { return {}; }
};

}  // namespace engine
