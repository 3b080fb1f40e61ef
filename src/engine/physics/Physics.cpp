/*
 * Forwards spatial queries and collision ignoring to the current PhysicsWorld, which is looked up
 * again on each call. Without one, the calls still return: single lookups give null, the list
 * query an empty vector and the ray a default RaycastHit.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider* Physics::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapCircle(center, radius, layerMask, hitTriggers) : nullptr;
}

// The world appends to a vector owned by this call, so the caller gets a fresh list, but at the
// cost of a new vector per query.
std::vector<Collider*> Physics::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask,
                                                 bool hitTriggers) {
    std::vector<Collider*> out;
    if (PhysicsWorld* w = PhysicsWorld::Get())
        w->OverlapCircleAll(center, radius, layerMask, out, hitTriggers);
    return out;
}

Collider* Physics::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                              bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapBox(center, size, angleDegrees, layerMask, hitTriggers) : nullptr;
}

Collider* Physics::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->OverlapPoint(point, layerMask, hitTriggers) : nullptr;
}

RaycastHit Physics::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                            bool hitTriggers) {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->Raycast(origin, direction, distance, layerMask, hitTriggers) : RaycastHit{};
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // Without a current world the request is dropped, not kept for later.
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->IgnoreCollision(a, b, ignore);
}

}  // namespace engine
