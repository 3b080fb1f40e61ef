/*
 * Turns Box2D contact callbacks into PhysicsEvents that are queued for later, because the Box2D
 * world is locked while it steps and handlers could not change it. Sensor contacts become trigger
 * events, solid ones become hits. Ends normally join the same queue, but go to a separate list
 * while ends_ is set.
 */
#include "engine/physics/ContactRecorder.h"

#include <utility>

#include "engine/physics/B2Convert.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {
void RecordTrigger(std::vector<PhysicsEvent>& out, b2Contact* c, PhysicsEvent::Kind kind) {
    PhysicsEvent e;
    e.kind = kind;
    Collider* a = OwnerOf(c->GetFixtureA());
    Collider* b = OwnerOf(c->GetFixtureB());
    // Puts the sensor in e.a; if both fixtures are sensors, the order stays as Box2D gave it.
    if (!c->GetFixtureA()->IsSensor()) std::swap(a, b);
    e.a = a;
    e.b = b;
    out.push_back(e);
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* c) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor()) {
        RecordTrigger(out_, c, PhysicsEvent::Kind::TriggerEnter);
        return;
    }
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::Hit;
    e.a = OwnerOf(fa);
    e.b = OwnerOf(fb);
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    b2Vec2 p(0, 0);
    for (int i = 0; i < n; ++i) p += wm.points[i];
    // Two points at (1, 0) and (3, 0) give (2, 0); with no points, p stays at the origin.
    if (n > 0) p *= 1.f / static_cast<float>(n);
    e.point = FromB2(p);
    e.normal = FromB2(wm.normal);
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p));
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
    out_.push_back(e);
}

void ContactRecorder::EndContact(b2Contact* c) {
    bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    // Without a redirect, the end of a solid contact produces no event.
    if (!ends_) {
        if (sensor) RecordTrigger(out_, c, PhysicsEvent::Kind::TriggerLeave);
        return;
    }
    if (sensor) {
        RecordTrigger(*ends_, c, PhysicsEvent::Kind::TriggerLeave);
        return;
    }
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::Hit;  // was touching: its next begin is no new hit
    e.a = OwnerOf(c->GetFixtureA());
    e.b = OwnerOf(c->GetFixtureB());
    ends_->push_back(e);
}

}  // namespace engine
