/*
 * Static entry points for overlap tests, raycasts and ignored collider pairs, so callers need not
 * hold a PhysicsWorld.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries on the current world's physics (PhysicsWorld has the details).
// Without a physics module they find nothing.
class Physics {
public:
    // All 32 bits set, so no layer is left out.
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    static Collider* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                   bool hitTriggers = true);
    // Returns a new vector on each call; in frequent code, PhysicsWorld's form can reuse the
    // caller's list.
    static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                                                   bool hitTriggers = true);
    static Collider* OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0,
                                uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    static Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // Test the result as a bool before using its collider, which is nullptr by default.
    static RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                              bool hitTriggers = true);
    // Passing false for ignore ends the exemption for this pair.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace engine
