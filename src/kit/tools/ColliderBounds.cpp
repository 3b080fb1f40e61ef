/*
 * Computes the lower and upper corners of a collider from its transformed centre and its scaled
 * half size.
 */
#include "kit/tools/ColliderBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/SceneObject.h"

namespace kit {

using engine::Vec2;

ColliderBounds ColliderBounds::Of(const engine::Collider& collider) {
    const engine::SceneObject& o = *collider.Object();
    Vec2 centre = o.TransformPoint(collider.offset);
    engine::Vec3 s = o.LossyScale();
    // A collider that is neither box nor circle keeps this zero size, so both corners fall on its
    // centre.
    Vec2 half{0, 0};
    if (auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        half = {std::fabs(box->size.x * s.x) * 0.5f, std::fabs(box->size.y * s.y) * 0.5f};
    } else if (auto* circle = dynamic_cast<const engine::CircleCollider*>(&collider)) {
        // The larger scale decides: radius 2 under scale (1, -3) gives 6.
        float r = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        half = {r, r};
    }
    return {centre - half, centre + half};
}

}  // namespace kit
