/*
 * Carries a ray query's result; a default-constructed one is a miss and tests false.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    bool hit = false;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    Collider* collider = nullptr;
    explicit operator bool() const { return hit; }
};

}  // namespace engine
