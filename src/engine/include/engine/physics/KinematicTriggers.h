#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/PhysicsEvent.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Body;
class Collider;
class CollisionFilter;

// Box2D makes no contacts unless one body is dynamic, but a trigger carried
// by a kinematic body still has to notice static and kinematic colliders (and
// a kinematic body a lone trigger). Those overlaps are tracked here.
// A kinematic collider that has not moved, with no other kinematic collider
// moving, coming or going near it and no static collider made, moved or taken
// away and no collider refiltered anywhere (`fixedChanges` the same), overlaps
// just what it did in the last step: it is not looked up again.
class KinematicTriggers {
public:
    void Update(b2World& world, const std::vector<Body*>& bodies, const CollisionFilter& filter,
                uint64_t fixedChanges, std::vector<PhysicsEvent>& out);
    // Hands over the overlaps of a body that stops being kinematic, as leaves.
    void Release(const b2Body* body, std::vector<PhysicsEvent>& out);

private:
    struct Pair {
        Ref<Collider> a, b;  // a is a trigger
        bool seen = false;
    };
    struct Place {
        const b2Fixture* fixture = nullptr;
        b2Transform at;
        b2AABB box;  // Box2D's enlarged one
        bool moved = true;
    };
    void Touch(Collider& a, Collider& b, bool aIsTrigger, std::vector<PhysicsEvent>& out);
    // Where each kinematic collider is now, whether it moved since the last
    // step, and the boxes (old and new) of those that moved or went.
    void Locate(const std::vector<Body*>& bodies);
    bool NearMoved(const b2AABB& box) const;
    std::vector<Pair> pairs_;
    std::vector<b2Fixture*> found_;
    std::vector<Place> places_, lastPlaces_;
    std::vector<b2AABB> movedBoxes_;
    uint64_t lastFixedChanges_ = ~uint64_t{0};
};

}  // namespace engine
