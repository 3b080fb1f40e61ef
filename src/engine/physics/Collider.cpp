/*
 * Gives a component's shape to Box2D as a fixture, either on the nearest Body at or above its
 * object or on a static body of its own. Refresh compares the current state with what was last
 * built and does the least work needed, from nothing through friction and filter updates to a full
 * Rebuild. Setters just mark the collider dirty. A parked collider has no fixture and is off
 * PhysicsWorld's list, but returns when marked dirty. Changes to static shapes are reported so the
 * kinematic trigger tracking looks again.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

HILT_REGISTER(Collider, Component) {
    t.HILT_FIELD(offset).HILT_FIELD(isTrigger).HILT_FIELD(enabled).HILT_FIELD(friction).HILT_FIELD(
        bounciness);
    // Writes through reflection mark the collider dirty just as the setters do.
    for (const char* f : {"offset", "isTrigger", "enabled", "friction", "bounciness"})
        t.OnSet(f, &Self::MarkDirty);
}

namespace {
// Box2D cannot weigh a shape without area.
constexpr float kMinExtent = 0.001f;

// Rotations about x and y squash the axes, as the renderer shows them.
Vec2 LocalScale(const SceneObject& o) {
    Vec2 s{o.localScale.x, o.localScale.y};
    // A turn of 60 degrees about y halves the width, and 180 degrees gives -1, a mirrored x axis.
    if (o.localRotation.y != 0) s.x *= std::cos(o.localRotation.y * kDegToRad);
    if (o.localRotation.x != 0) s.y *= std::cos(o.localRotation.x * kDegToRad);
    return s;
}

Vec2 WorldScale(const SceneObject& o) {
    Vec2 s = LocalScale(o);
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
        Vec2 ps = LocalScale(*p);
        s = {s.x * ps.x, s.y * ps.y};
    }
    return s;
}

class WakeSleepers : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* f) override {
        // Static bodies never sleep, so waking them would do nothing.
        if (f->GetBody()->GetType() != b2_staticBody) f->GetBody()->SetAwake(true);
        return true;
    }
};

// A sleeping body does not notice a collider appearing on it.
void WakeAround(b2World& world, const b2Fixture* f) {
    if (!f->GetBody()->IsEnabled()) return;
    WakeSleepers wake;
    // Searches by bounding box, so a near neighbour that isn't touching may be woken as well.
    world.QueryAABB(&wake, f->GetAABB(0));
}
}  // namespace

const std::string& Collider::Tag() const {
    return Object()->tag;
}
bool Collider::CompareTag(std::string_view tag) const {
    return Object()->tag == tag;
}
int Collider::Layer() const {
    return Object()->layer;
}

bool Collider::OverlapPoint(Vec2 world) const {
    return fixture_ && fixture_->TestPoint(ToB2(world));
}

// A parked collider is not on the list, so it is added again rather than marked. One that is
// neither parked nor listed, such as an inactive collider, is left alone.
void Collider::MarkDirty() {
    if (!physics_) return;
    if (parked_) {
        parked_ = false;
        physics_->AddCollider(this);
    } else if (listIndex_ >= 0) {
        physics_->MarkDirty(this);
    }
}

void Collider::Park() {
    DestroyFixture();
    DestroyOwnBody();
    physics_->RemoveCollider(this);
    parked_ = true;
}

void Collider::SetEnabled(bool on) {
    enabled = on;
    MarkDirty();
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    MarkDirty();
}

void Collider::SetOffset(Vec2 o) {
    offset = o;
    MarkDirty();
}

void Collider::SetFriction(float f) {
    friction = f;
    MarkDirty();
}

void Collider::SetBounciness(float b) {
    bounciness = b;
    MarkDirty();
}

void Collider::OnActivation(bool active) {
    if (!active) {
        Release();
        return;
    }
    physics_ = GetWorld().GetModule<PhysicsWorld>();
    if (physics_) physics_->AddCollider(this);
}

void Collider::OnDestroyed() {
    if (!physics_) return;
    Release();
    physics_->ForgetCollider(*this);
    physics_ = nullptr;
}

void Collider::Release() {
    // Sets this apart from Park: with the flag cleared, a later MarkDirty cannot bring back an
    // inactive collider.
    parked_ = false;
    if (!physics_) return;
    DestroyFixture();
    DestroyOwnBody();
    physics_->RemoveCollider(this);
}

Body* Collider::FindBody() const {
    return Object()->GetInParent<Body>();
}

// Works out the shape in the host body's frame. The offset climbs from the collider's object to
// just below the host, then takes the host's scale, since Box2D bodies have none. An offset of (1,
// 0) on an unrotated child with scale 2 at local (3, 0) becomes (5, 0), and under a host of scale
// 2 it ends at (10, 0). A collider on the host object itself skips the loop.
Collider::BuiltKey Collider::KeyFor(const SceneObject* hostObject, const b2Body* host) const {
    // Through local transforms only, so a moving body leaves the key alone.
    const SceneObject* o = Object();
    Vec2 p = offset;
    float angle = 0;
    for (const SceneObject* x = o; x && x != hostObject; x = x->Parent()) {
        Vec2 s = LocalScale(*x);
        p = RotateDeg({p.x * s.x, p.y * s.y}, x->localRotation.z) + x->localPosition.xy();
        angle += x->localRotation.z;
    }
    Vec2 hs = WorldScale(*hostObject);
    // Mirroring one axis reverses the sense of rotation, so 30 degrees becomes -30. Mirroring both
    // cancels out.
    if (hs.x * hs.y < 0) angle = -angle;
    BuiltKey k;
    k.shape = MakeShape({p.x * hs.x, p.y * hs.y}, angle * kDegToRad, WorldScale(*o));
    k.trigger = isTrigger;
    k.host = host;
    return k;
}

void Collider::Refresh() {
    // A new parent may put a different Body above the collider, so the host has to be looked up
    // again.
    if (dirty_ || enabled != builtEnabled_ || Object()->Parent() != parent_) {
        Rebuild();
        return;
    }
    if (!fixture_) return;
    const SceneObject* hostObject = body_ ? body_->Object() : Object();
    QuickKey quick;
    bool hasQuick = hostObject == Object() && QuickKeyFor(fixture_->GetBody(), quick);
    // Tries the cheap key first. When it doesn't match, the full key decides, and the quick one is
    // stored if nothing really changed.
    if (!(hasQuick && quickValid_ && quick == quick_)) {
        if (!(KeyFor(hostObject, fixture_->GetBody()) == key_)) {
            Rebuild();
            return;
        }
        quick_ = quick;
        quickValid_ = hasQuick;
    }
    UpdateMaterial();
    UpdateFilter();
    if (ownBody_) SyncOwnBody();
}

void Collider::UpdateMaterial() {
    if (friction == builtFriction_ && bounciness == builtBounciness_) return;
    fixture_->SetFriction(friction);
    fixture_->SetRestitution(bounciness);
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
}

bool Collider::QuickKeyFor(const b2Body* host, QuickKey& out) const {
    const SceneObject* o = Object();
    // With a parent, the result depends on transforms further up, which the quick key doesn't
    // hold.
    if (o->Parent() || !ShapeFields(out.fields)) return false;
    out.offset = offset;
    out.scale = o->localScale;
    out.trigger = isTrigger;
    out.host = host;
    return true;
}

void Collider::Rebuild() {
    dirty_ = false;
    quickValid_ = false;
    parent_ = Object()->Parent();
    builtEnabled_ = enabled;
    if (!enabled || !physics_) {
        DestroyFixture();
        DestroyOwnBody();
        return;
    }
    Body* owner = FindBody();
    if (owner && owner->IsParked()) {
        Park();
        return;
    }
    // EnsureB2 can refuse, for instance when the Body is queued for destruction; the collider then
    // stands alone on its own static body.
    b2Body* host = owner ? owner->EnsureB2() : nullptr;
    if (host) {
        DestroyOwnBody();
    } else {
        owner = nullptr;
        host = EnsureOwnBody();
        SyncOwnBody();  // it may have been moved since it was made
    }
    BuiltKey key = KeyFor(owner ? owner->Object() : Object(), host);
    // A collider marked dirty without a change of shape, trigger flag or host keeps its fixture,
    // and so its current contacts.
    if (fixture_ && fixture_->GetBody() == host && key == key_) {
        UpdateMaterial();
        UpdateFilter();
        return;
    }
    DestroyFixture();
    CreateFixture(host, owner, key);
}

void Collider::CreateFixture(b2Body* host, Body* owner, const BuiltKey& key) {
    // The layer indexes a table and must be 0 to 31; a layer of 40 counts as 31, and -1 as 0.
    filterLayer_ = std::clamp(Object()->layer, 0, 31);
    filterMask_ = GetWorld().GetProject().collisionMasks[filterLayer_];
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    const ShapeSpec& s = key.shape;
    if (s.circle) {
        circle.m_p = ToB2(s.center);
        // A circle uses just the x extent, as its radius.
        circle.m_radius = std::max(s.extents.x, kMinExtent);
        def.shape = &circle;
    } else {
        box.SetAsBox(std::max(s.extents.x, kMinExtent), std::max(s.extents.y, kMinExtent), ToB2(s.center),
                     s.angle);
        def.shape = &box;
    }
    // Triggers weigh nothing; a Body with a mass overrides the rest.
    def.density = isTrigger ? 0.f : 1.f;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = host->CreateFixture(&def);
    if (host->GetType() == b2_staticBody) physics_->NoteFixedChange();
    key_ = key;
    builtFriction_ = friction;
    builtBounciness_ = bounciness;
    body_ = owner;
    // Runs once the fixture exists, because attaching rescales the body's mass from its fixtures.
    if (owner) owner->AttachCollider(this);
    if (host->GetType() == b2_staticBody)
        WakeAround(physics_->B2(), fixture_);
    else
        host->SetAwake(true);
}

void Collider::DestroyFixture() {
    if (!fixture_) return;
    // Asks the fixture for its body, so it must come before the fixture is destroyed.
    if (fixture_->GetBody()->GetType() == b2_staticBody && physics_) physics_->NoteFixedChange();
    fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (Body* b = body_) {
        // Cleared before detaching, which happens after the fixture is gone so the mass is worked
        // out from what remains.
        body_ = nullptr;
        b->DetachCollider(this);
    }
}

b2Body* Collider::EnsureOwnBody() {
    if (ownBody_) return ownBody_;
    ownPos_ = Object()->Position2D();
    ownRot_ = Object()->RotationZ();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(ownPos_);
    def.angle = ownRot_ * kDegToRad;
    ownBody_ = physics_->B2().CreateBody(&def);
    return ownBody_;
}

void Collider::DestroyOwnBody() {
    if (!ownBody_) return;
    // Box2D would free the fixture along with the body and leave fixture_ dangling. A fixture on
    // another body stays.
    if (fixture_ && fixture_->GetBody() == ownBody_) DestroyFixture();
    physics_->B2().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

void Collider::SyncOwnBody() {
    Vec2 p = Object()->Position2D();
    float r = Object()->RotationZ();
    if (p == ownPos_ && r == ownRot_) return;
    ownPos_ = p;
    ownRot_ = r;
    ownBody_->SetTransform(ToB2(p), r * kDegToRad);
    physics_->NoteFixedChange();
    // Moving a body by its transform wakes nobody. This wakes what touched it at the old place,
    // and WakeAround what is near the new one.
    for (b2ContactEdge* ce = ownBody_->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
    if (fixture_) WakeAround(physics_->B2(), fixture_);
}

void Collider::UpdateFilter() {
    int layer = std::clamp(Object()->layer, 0, 31);
    uint32_t mask = GetWorld().GetProject().collisionMasks[layer];
    if (layer == filterLayer_ && mask == filterMask_) return;
    filterLayer_ = layer;
    filterMask_ = mask;
    if (physics_) physics_->NoteFixedChange();
    // Makes Box2D judge existing contacts by the new layer and mask.
    if (fixture_) fixture_->Refilter();
}

}  // namespace engine
