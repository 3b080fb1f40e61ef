#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class SceneObject;

// Where an element's rect lies and how its content maps to the canvas.
// `rect` is laid out in the parent's content space; the element's scale
// (about its pivot) and its ancestors' scales make the mapping
// canvas = offset + scale * point, which its children inherit.
struct UiSpace {
    UiRect::Rect rect;
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};

    // The rect on the canvas (a mirrored element still gets w, h >= 0).
    UiRect::Rect CanvasRect() const { return ToCanvas(rect); }
    UiRect::Rect ToCanvas(const UiRect::Rect& r) const;
    bool MirroredX() const { return scale.x < 0; }
    bool MirroredY() const { return scale.y < 0; }
};

class UiLayout {
public:
    // The canvas itself: the whole screen in canvas units.
    static UiSpace Root();
    // An element with a UiRect inside its parent.
    static UiSpace Place(const UiSpace& parent, const UiRect& r, Vec3 localScale);
    // An object without a UiRect fills its parent (its scale about the centre still applies).
    static UiSpace PassThrough(const UiSpace& parent, Vec3 localScale);
    static UiSpace Node(const UiSpace& parent, const SceneObject& obj);
    // The space of any object by walking up to its outermost Canvas.
    static UiSpace Of(const SceneObject& obj);
};

}  // namespace engine
