/*
 * Supplies the circle that Collider builds its fixture from.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(CircleCollider, Collider) {
    t.HILT_FIELD(radius).OnSet("radius", &Self::MarkDirty);
}

void CircleCollider::SetRadius(float r) {
    radius = r;
    MarkDirty();
}

Collider::ShapeSpec CircleCollider::MakeShape(Vec2 center, float, Vec2 scale) const {
    ShapeSpec s;
    s.center = center;
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, -3) gives 1.5.
    s.extents = {std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y)), 0.f};
    s.circle = true;
    return s;
}

}  // namespace engine
