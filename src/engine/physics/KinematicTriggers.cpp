/*
 * Finds trigger overlaps that Box2D does not report, since it creates no contacts between two
 * bodies when neither is dynamic. Update queries the world around the fixtures of kinematic bodies
 * and Touch remembers the overlapping pairs, so that enter is sent once and leave follows when a
 * pair is no longer found. Release ends a body's pairs early.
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
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

bool Overlapping(const b2Fixture* a, const b2Fixture* b) {
    return b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, a->GetBody()->GetTransform(),
                         b->GetBody()->GetTransform());
}
}  // namespace

void KinematicTriggers::Touch(Collider& a, Collider& b, bool aIsTrigger, std::vector<PhysicsEvent>& out) {
    // The pair is matched in either order, so a known overlap is only marked as seen and sends no
    // second enter.
    for (Pair& p : pairs_)
        if ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a)) {
            p.seen = true;
            return;
        }
    Collider* trigger = &a;
    Collider* other = &b;
    // Keeps the trigger in the first place of both the stored pair and the event.
    if (!aIsTrigger) std::swap(trigger, other);
    pairs_.push_back({trigger, other, true});
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::TriggerEnter;
    e.a = trigger;
    e.b = other;
    out.push_back(e);
}

// Drops the pairs touching this body and writes their leave events to out. A later Update that
// still finds an overlap treats it as new and sends an enter.
void KinematicTriggers::Release(const b2Body* body, std::vector<PhysicsEvent>& out) {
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

void KinematicTriggers::Update(b2World& world, const std::vector<Body*>& bodies,
                               const CollisionFilter& filter, std::vector<PhysicsEvent>& out) {
    // With no bodies left but pairs still stored, the update must go on, or those pairs would
    // never get their leave events.
    if (bodies.empty() && pairs_.empty()) return;
    for (Pair& p : pairs_) p.seen = false;
    for (Body* body : bodies) {
        b2Body* kb = body->B2Body();
        if (!kb || kb->GetType() != b2_kinematicBody || !kb->IsEnabled()) continue;
        for (b2Fixture* f = kb->GetFixtureList(); f; f = f->GetNext()) {
            found_.clear();
            Candidates query(found_);
            world.QueryAABB(&query, f->GetAABB(0));
            for (b2Fixture* g : found_) {
                b2Body* gb = g->GetBody();
                // Pairs with a dynamic body are left to Box2D's own contacts; handling them here
                // too would report them twice.
                if (gb == kb || gb->GetType() == b2_dynamicBody) continue;
                if (!f->IsSensor() && !g->IsSensor()) continue;
                // A kinematic pair is seen from both sides; keep one.
                if (gb->GetType() == b2_kinematicBody &&
                    OwnerOf(g)->HandleIndex() < OwnerOf(f)->HandleIndex())
                    continue;
                Collider* a = OwnerOf(f);
                Collider* b = OwnerOf(g);
                // The query compares bounding boxes only, so the exact shape test has to confirm
                // the overlap.
                if (!CollisionFilter::Collide(*a, *b, &filter) || !Overlapping(f, g)) continue;
                Touch(*a, *b, f->IsSensor(), out);
            }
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
    // Erased only after the loop above has sent their leave events.
    std::erase_if(pairs_, [](const Pair& p) { return !p.seen; });
}

}  // namespace engine
