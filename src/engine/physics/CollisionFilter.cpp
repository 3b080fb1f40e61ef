/*
 * Decides whether two colliders may interact, first by layer masks and then by a list of
 * individually ignored pairs. Box2D calls ShouldCollide, which unpacks the fixtures' user data and
 * hands over to the static-style Collide. Each stored pair is also counted in both colliders'
 * ignoreCount_, so the list and the counts must change together.
 */
#include "engine/physics/CollisionFilter.h"

#include <algorithm>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider.h"

namespace engine {

bool CollisionFilter::Collide(const Collider& a, const Collider& b, const CollisionFilter* ignores) {
    // Both sides must agree: with a on layer 1 and b on layer 3, a's mask needs bit 3 and b's mask
    // needs bit 1.
    if (!((a.FilterMask() >> b.FilterLayer()) & 1u) || !((b.FilterMask() >> a.FilterLayer()) & 1u))
        return false;
    return !(ignores && a.HasIgnores() && b.HasIgnores() && ignores->IsIgnored(a, b));
}

bool CollisionFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    return a && b && Collide(*a, *b, this);
}

bool CollisionFilter::IsIgnored(const Collider& a, const Collider& b) const {
    for (const auto& [x, y] : ignored_)
        if ((x == &a && y == &b) || (x == &b && y == &a)) return true;
    return false;
}

void CollisionFilter::SetIgnored(Collider& a, Collider& b, bool ignore) {
    // Returning when nothing would change keeps a pair from being stored or counted twice, and the
    // counts from dropping below zero.
    if (&a == &b || IsIgnored(a, b) == ignore) return;
    if (ignore) {
        ignored_.emplace_back(&a, &b);
        ++a.ignoreCount_;
        ++b.ignoreCount_;
        return;
    }
    std::erase_if(ignored_, [&](const auto& p) {
        return (p.first == &a && p.second == &b) || (p.first == &b && p.second == &a);
    });
    --a.ignoreCount_;
    --b.ignoreCount_;
}

void CollisionFilter::Forget(Collider& c) {
    if (c.ignoreCount_ == 0) return;
    std::erase_if(ignored_, [&](const auto& p) {
        // The partner's handle may already be empty; the pair is erased all the same, with no
        // count to lower.
        Collider* other = p.first == &c ? p.second.Get() : p.second == &c ? p.first.Get() : nullptr;
        if (p.first != &c && p.second != &c) return false;
        if (other) --other->ignoreCount_;
        return true;
    });
    c.ignoreCount_ = 0;
}

}  // namespace engine
