/*
 * Describes a line whose end points are world coordinates if worldSpace is set, and otherwise
 * local ones that follow the object's transform.
 */
#include "engine/render/LineView.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(LineView, Component) {
    t.HILT_FIELD(start)
        .HILT_FIELD(end)
        .HILT_FIELD(worldSpace)
        .HILT_FIELD(width)
        .HILT_FIELD(color)
        .HILT_FIELD(sortingOrder)
        .HILT_FIELD(enabled);
}

Vec2 LineView::WorldStart() const {
    return worldSpace ? start : Object()->TransformPoint(start);
}
Vec2 LineView::WorldEnd() const {
    return worldSpace ? end : Object()->TransformPoint(end);
}

}  // namespace engine
