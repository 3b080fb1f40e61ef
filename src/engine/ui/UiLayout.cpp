/*
 * Turns the scene hierarchy into UI coordinates: for an object it yields a UiSpace, that is a rect
 * plus the scale and offset that carry the rect to canvas coordinates. Of finds the outermost
 * canvas above the object, and SpaceBelow recurses up to it and then applies Node once per level
 * on the way back down. Node picks Place when the object has a UiRect and PassThrough when it has
 * none, and both end in Scaled. Nothing is cached, so each call to Of walks the branch again.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {
// Composes a local scale onto the parent's mapping while keeping the pivot still. With parent
// scale 1, offset 0, pivot 100 and local scale 0.5, the offset becomes 50, and the pivot maps to
// 50 + 0.5 * 100 = 100 as before.
UiSpace Scaled(const UiSpace& parent, const UiRect::Rect& rect, Vec2 pivot, Vec3 localScale) {
    UiSpace s;
    s.rect = rect;
    Vec2 k{localScale.x, localScale.y};
    s.scale = {parent.scale.x * k.x, parent.scale.y * k.y};
    s.offset = {parent.offset.x + parent.scale.x * pivot.x * (1 - k.x),
                parent.offset.y + parent.scale.y * pivot.y * (1 - k.y)};
    return s;
}

// Overwrites the result at each canvas on the way up, so the last one found, nearest the top,
// wins. The object itself counts, and null means no canvas in the branch.
const SceneObject* OutermostCanvas(const SceneObject& obj) {
    const SceneObject* found = nullptr;
    for (const SceneObject* o = &obj; o; o = o->Parent())
        if (o->Get<Canvas>()) found = o;
    return found;
}

// The root canvas gets the full screen space, so its own UiRect, scale and rotation are not
// applied. With a null root the recursion runs to the topmost object, which is then laid out
// inside Root like any other node.
UiSpace SpaceBelow(const SceneObject& obj, const SceneObject* root) {
    if (&obj == root) return UiLayout::Root();
    UiSpace parent = obj.Parent() ? SpaceBelow(*obj.Parent(), root) : UiLayout::Root();
    return UiLayout::Node(parent, obj);
}
}  // namespace

// A negative scale swaps the two edges, hence min and abs. With scale -1, offset 200, x 10 and
// width 50 the edges land on 190 and 140, giving x 140 and width 50.
UiRect::Rect UiSpace::ToCanvas(const UiRect::Rect& r) const {
    float x0 = offset.x + scale.x * r.x, x1 = offset.x + scale.x * (r.x + r.w);
    float y0 = offset.y + scale.y * r.y, y1 = offset.y + scale.y * (r.y + r.h);
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

UiSpace UiLayout::Root() {
    UiSpace s;
    Vec2 size = UiScreen::CanvasSize();
    s.rect = {0, 0, size.x, size.y};
    return s;
}

// Anchors are fractions of the parent rect, and sizeDelta is added to the span between them. In a
// parent 800 wide at x 0, anchors 0 and 1 with sizeDelta -20 give width 780; with pivot 0.5 and no
// anchoredPosition the pivot sits at 400 and the left edge at 10. A size that would go negative is
// held at 0.
UiSpace UiLayout::Place(const UiSpace& parent, const UiRect& r, Vec3 localScale) {
    const UiRect::Rect& p = parent.rect;
    float ax0 = p.x + r.anchorMin.x * p.w, ax1 = p.x + r.anchorMax.x * p.w;
    float ay0 = p.y + r.anchorMin.y * p.h, ay1 = p.y + r.anchorMax.y * p.h;
    float w = std::max(0.f, ax1 - ax0 + r.sizeDelta.x);
    float h = std::max(0.f, ay1 - ay0 + r.sizeDelta.y);
    Vec2 pivotAt{ax0 + (ax1 - ax0) * r.pivot.x + r.anchoredPosition.x,
                 ay0 + (ay1 - ay0) * r.pivot.y + r.anchoredPosition.y};
    UiRect::Rect rect{pivotAt.x - r.pivot.x * w, pivotAt.y - r.pivot.y * h, w, h};
    return Scaled(parent, rect, pivotAt, localScale);
}

// An object without a UiRect hands its parent's rect on unchanged, scaled about the centre, so
// children anchor as if it were not there.
UiSpace UiLayout::PassThrough(const UiSpace& parent, Vec3 localScale) {
    return Scaled(parent, parent.rect, parent.rect.Center(), localScale);
}

UiSpace UiLayout::Node(const UiSpace& parent, const SceneObject& obj) {
    // A turn about x or y shows on a flat canvas as a squash of the other axis
    // (never a mirror: rects stay positive).
    constexpr float kDeg = 3.14159265358979f / 180.f;
    // A turn of 60 degrees about y has cosine 0.5 and halves the width; 180 degrees gives -1,
    // which abs turns back to full width.
    Vec3 scale{obj.localScale.x * std::abs(std::cos(obj.localRotation.y * kDeg)),
               obj.localScale.y * std::abs(std::cos(obj.localRotation.x * kDeg)), obj.localScale.z};
    if (const UiRect* r = obj.Get<UiRect>()) return Place(parent, *r, scale);
    return PassThrough(parent, scale);
}

UiSpace UiLayout::Of(const SceneObject& obj) {
    return SpaceBelow(obj, OutermostCanvas(obj));
}

}  // namespace engine
