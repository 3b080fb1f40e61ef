#pragma once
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
};

}  // namespace engine
