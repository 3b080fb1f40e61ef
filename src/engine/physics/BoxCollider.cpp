/*
 * Supplies the box that Collider builds its fixture from, and marks the collider dirty when the
 * size changes.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(BoxCollider, Collider) {
    t.HILT_FIELD(size).OnSet("size", &Self::MarkDirty);
}

void BoxCollider::SetSize(Vec2 s) {
    size = s;
    MarkDirty();
}

Collider::ShapeSpec BoxCollider::MakeShape(Vec2 center, float angle, Vec2 scale) const {
    ShapeSpec s;
    s.center = center;
    // Half sizes, kept positive under mirroring: 2 at scale -3 gives 3.
    s.extents = {std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f};
    s.angle = angle;
    return s;
}

}  // namespace engine
