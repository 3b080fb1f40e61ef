#pragma once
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
class KinematicTriggers {
public:
    void Update(b2World& world, const std::vector<Body*>& bodies, const CollisionFilter& filter,
                std::vector<PhysicsEvent>& out);
    // Hands over the overlaps of a body that stops being kinematic, as leaves.
    void Release(const b2Body* body, std::vector<PhysicsEvent>& out);

private:
    struct Pair {
        Ref<Collider> a, b;  // a is a trigger
        bool seen = false;
    };
    void Touch(Collider& a, Collider& b, bool aIsTrigger, std::vector<PhysicsEvent>& out);
    std::vector<Pair> pairs_;
    std::vector<b2Fixture*> found_;
};

}  // namespace engine
