#pragma once
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace kit {

// The world-space box around a box or circle collider (rotation ignored).
struct ColliderBounds {
    engine::Vec2 min, max;
    engine::Vec2 Center() const { return (min + max) * 0.5f; }
    float Top() const { return max.y; }

    static ColliderBounds Of(const engine::Collider& collider);
};

}  // namespace kit
