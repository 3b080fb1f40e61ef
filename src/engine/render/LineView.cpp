#include "engine/render/LineView.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(LineView, Component) {
    t.Field("start", &LineView::start)
        .Field("end", &LineView::end)
        .Field("worldSpace", &LineView::worldSpace)
        .Field("width", &LineView::width)
        .Field("color", &LineView::color)
        .Field("sortingOrder", &LineView::sortingOrder)
        .Field("enabled", &LineView::enabled);
}

Vec2 LineView::WorldStart() const {
    return worldSpace ? start : Object()->TransformPoint(start);
}
Vec2 LineView::WorldEnd() const {
    return worldSpace ? end : Object()->TransformPoint(end);
}

}  // namespace engine
