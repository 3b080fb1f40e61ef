#pragma once
#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Collider;

// Layers from the project matrix (Box2D's own filter bits are too few for 32
// layers) and pairs of colliders told to ignore each other.
class CollisionFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    static bool Collide(const Collider& a, const Collider& b, const CollisionFilter* ignores);
    void SetIgnored(Collider& a, Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    void Forget(Collider& c);

private:
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ignored_;
};

}  // namespace engine
