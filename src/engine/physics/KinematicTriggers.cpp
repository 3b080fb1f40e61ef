/*
 * Finds trigger overlaps among kinematic and static bodies, for which Box2D makes no contacts
 * because neither side is dynamic. Each Update records where every kinematic fixture is and which
 * boxes moved, then queries the world around the fixtures that may have changed. The pairs kept
 * from step to step turn overlaps into events: a new pair enters, and one not seen again leaves.
 * Release ends the pairs of a single body outside that cycle.
 */
#include "engine/physics/KinematicTriggers.h"

#include <box2d/box2d.h>

#include <utility>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"

namespace engine {

namespace {
class Candidates : public b2QueryCallback {
public:
    explicit Candidates(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        // Adds to the caller's list, which Update empties before each query and reuses.
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

bool Overlapping(const b2Fixture* a, const b2Fixture* b) {
    // The zeros are child indices; circles and polygons have a single child.
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
}
}  // namespace

void KinematicTriggers::Touch(Collider& a, Collider& b, bool aIsTrigger, std::vector<PhysicsEvent>& out) {
    // Looks for the pair in either order, so meeting it from the other side raises no second enter
    // event.
    for (Pair& p : pairs_)
        if ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a)) {
            p.seen = true;
            return;
        }
    Collider* trigger = &a;
    Collider* other = &b;
    // Events name the trigger first. When both are triggers, the order passed in stays.
    if (!aIsTrigger) std::swap(trigger, other);
    pairs_.push_back({trigger, other, true});
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::TriggerEnter;
    e.a = trigger;
    e.b = other;
    out.push_back(e);
}

void KinematicTriggers::Release(const b2Body* body, std::vector<PhysicsEvent>& out) {
    // Goes through the collider's fixture, so it must run before the fixtures are destroyed. A
    // collider that no longer exists gives null and doesn't match.
    auto on = [body](const Ref<Collider>& r) {
        Collider* c = r.Get();
        return c && c->Fixture() && c->Fixture()->GetBody() == body;
    };
    std::erase_if(pairs_, [&](const Pair& p) {
        if (!on(p.a) && !on(p.b)) return false;
        PhysicsEvent e;
        e.kind = PhysicsEvent::Kind::TriggerLeave;
        e.a = p.a;
        e.b = p.b;
        out.push_back(e);
        return true;
    });
}

namespace {
// Exact on purpose: a resting body keeps identical numbers, and a tolerance would let slow
// movement go unnoticed.
bool Same(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}
bool Same(const b2AABB& a, const b2AABB& b) {
    return a.lowerBound.x == b.lowerBound.x && a.lowerBound.y == b.lowerBound.y &&
           a.upperBound.x == b.upperBound.x && a.upperBound.y == b.upperBound.y;
}
}  // namespace

void KinematicTriggers::Locate(const std::vector<Body*>& bodies) {
    // Last step's places become the ones to compare with, and the older list lends its storage.
    std::swap(places_, lastPlaces_);
    places_.clear();
    movedBoxes_.clear();
    size_t hint = 0;
    for (Body* body : bodies) {
        b2Body* kb = body->B2Body();
        if (!kb || kb->GetType() != b2_kinematicBody || !kb->IsEnabled()) continue;
        for (b2Fixture* f = kb->GetFixtureList(); f; f = f->GetNext()) {
            // Counts as moved until a match shows otherwise, so a new fixture is queried in its
            // first step.
            Place now{f, kb->GetTransform(), f->GetAABB(0), true};
            // Mostly in the same order as last time.
            size_t i = hint;
            // Starts at the hint and wraps round, so an unchanged order matches on the first
            // comparison. The bound on n also keeps an empty list from being indexed.
            for (size_t n = 0; n < lastPlaces_.size() && lastPlaces_[i].fixture != f; ++n)
                i = (i + 1) % lastPlaces_.size();
            if (i < lastPlaces_.size() && lastPlaces_[i].fixture == f) {
                Place& before = lastPlaces_[i];
                now.moved = !Same(before.at, now.at) || !Same(before.box, now.box);
                // The box it left matters as much as the new one: a trigger that stood still there
                // has to notice the leaving.
                if (now.moved) movedBoxes_.push_back(before.box);
                before.fixture = nullptr;  // matched
                hint = (i + 1) % lastPlaces_.size();
            }
            if (now.moved) movedBoxes_.push_back(now.box);
            places_.push_back(now);
        }
    }
    // Entries still holding a fixture found no match, so they were removed or disabled. Their old
    // boxes count as moved.
    for (const Place& gone : lastPlaces_)
        if (gone.fixture) movedBoxes_.push_back(gone.box);
}

bool KinematicTriggers::NearMoved(const b2AABB& box) const {
    for (const b2AABB& m : movedBoxes_)
        if (b2TestOverlap(box, m)) return true;
    return false;
}

void KinematicTriggers::Update(b2World& world, const std::vector<Body*>& bodies,
                               const CollisionFilter& filter, uint64_t fixedChanges,
                               std::vector<PhysicsEvent>& out) {
    // Both place lists are tested because the last body's places take further updates to pass
    // through them, and its old boxes must still be handled.
    if (bodies.empty() && pairs_.empty() && lastPlaces_.empty() && places_.empty()) return;
    // Every pair starts unseen; whatever is still unmarked after the loop has ended.
    for (Pair& p : pairs_) p.seen = false;
    Locate(bodies);
    const bool fixedSame = fixedChanges == lastFixedChanges_;
    lastFixedChanges_ = fixedChanges;
    for (const Place& place : places_) {
        b2Fixture* f = const_cast<b2Fixture*>(place.fixture);
        b2Body* kb = f->GetBody();
        // All three must hold: no static change, this fixture still, and no moved box over its
        // own. A still trigger that a moving platform reaches fails the last test and is queried.
        if (fixedSame && !place.moved && !NearMoved(place.box)) {
            // What it touched last step it touches still; nothing new.
            const Collider* own = OwnerOf(f);
            for (Pair& p : pairs_)
                if (p.a == own || p.b == own) p.seen = true;
            continue;
        }
        found_.clear();
        Candidates query(found_);
        world.QueryAABB(&query, f->GetAABB(0));
        for (b2Fixture* g : found_) {
            b2Body* gb = g->GetBody();
            // Contacts with dynamic bodies come from Box2D itself, and shapes on one body don't
            // trigger each other.
            if (gb == kb || gb->GetType() == b2_dynamicBody) continue;
            if (!f->IsSensor() && !g->IsSensor()) continue;
            // A kinematic pair is seen from both sides; keep one.
            if (gb->GetType() == b2_kinematicBody && OwnerOf(g)->HandleIndex() < OwnerOf(f)->HandleIndex())
                continue;
            Collider* a = OwnerOf(f);
            Collider* b = OwnerOf(g);
            // The query matched boxes, so the shapes need a test of their own: a circle may miss
            // something in the corner of its box.
            if (!CollisionFilter::Collide(*a, *b, &filter) || !Overlapping(f, g)) continue;
            Touch(*a, *b, f->IsSensor(), out);
        }
    }
    for (const Pair& p : pairs_)
        if (!p.seen) {
            PhysicsEvent e;
            e.kind = PhysicsEvent::Kind::TriggerLeave;
            e.a = p.a;
            e.b = p.b;
            out.push_back(e);
        }
    // Removed after the leave events are written, since those take their colliders from the pairs.
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
}

}  // namespace engine
