/*
 * Keeps a Box2D world in step with the scene's bodies and colliders, advances it and reports
 * contacts to behaviours. Changes made between steps wait in pending and dirty lists; Flush
 * applies them before a step and before overlap and ray queries, so both work on current shapes. A
 * step takes in scene writes, runs Box2D, copies moved bodies back and then turns the gathered
 * events into handler calls, which come last, once Box2D has finished stepping. Bodies and
 * colliders remember their own index in the world's lists, which makes removal a swap with the
 * last entry and gives a sortable order.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/physics/B2Convert.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Contact.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/KinematicTriggers.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// An infinite ray distance is cut to this, so the end point handed to Box2D stays finite.
constexpr float kMaxRayLength = 1e6f;

// The layer is a bit position in the mask: mask 5 (binary 101) accepts layers 0 and 2 and rejects
// layer 1. The range test comes first because shifting a 32-bit value by a negative amount or by
// 32 and more is undefined.
bool Matches(b2Fixture* f, uint32_t mask, bool hitTriggers) {
    const Collider* c = OwnerOf(f);
    if (!c || !c->Enabled() || (!hitTriggers && f->IsSensor())) return false;
    int layer = c->Layer();
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Tested again before each handler call, since an earlier handler may have deactivated the object
// or started its destruction.
bool Live(const SceneObject* o) {
    return o && o->ActiveInHierarchy() && !o->IsDestroying();
}

// The walk starts at the object itself, so ignoring a tree ignores its root too.
bool IsPartOf(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}

// Order does not count: a contact that is made again may name its two sides the other way round.
bool SamePair(const PhysicsEvent& x, const PhysicsEvent& y) {
    return (x.a == y.a && x.b == y.b) || (x.a == y.b && x.b == y.a);
}

// Runs in one of two modes. With a list it gathers the matches; without one it stops at the first,
// so count is then 0 or 1. The shape is given in world coordinates, hence the identity transform
// on its side of the test.
class ShapeQuery : public b2QueryCallback {
public:
    ShapeQuery(const b2Shape& shape, uint32_t mask, bool hitTriggers, std::vector<Collider*>* all,
               const SceneObject* ignoreTree)
        : shape_(shape), mask_(mask), hitTriggers_(hitTriggers), all_(all), ignoreTree_(ignoreTree) {
        identity_.SetIdentity();
    }
    bool ReportFixture(b2Fixture* f) override {
        if (!Matches(f, mask_, hitTriggers_)) return true;
        if (ignoreTree_ && IsPartOf(OwnerOf(f)->Object(), ignoreTree_)) return true;
        // QueryAABB only compares bounding boxes, which Box2D also enlarges, so a reported fixture
        // may still lie clear of the shape.
        if (!b2TestOverlap(&shape_, 0, f->GetShape(), 0, identity_, f->GetBody()->GetTransform()))
            return true;
        ++count;
        if (!first) first = OwnerOf(f);
        if (all_) all_->push_back(OwnerOf(f));
        // Returning false ends the query.
        return all_ != nullptr;
    }
    Collider* first = nullptr;
    size_t count = 0;

private:
    const b2Shape& shape_;
    uint32_t mask_;
    bool hitTriggers_;
    std::vector<Collider*>* all_;
    const SceneObject* ignoreTree_;
    b2Transform identity_;
};

class PointQuery : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, uint32_t mask, bool hitTriggers) : p_(p), mask_(mask), hitTriggers_(hitTriggers) {}
    bool ReportFixture(b2Fixture* f) override {
        // Returning true here means "keep looking"; the first fixture that contains the point ends
        // the search.
        if (!Matches(f, mask_, hitTriggers_) || !f->TestPoint(p_)) return true;
        found = OwnerOf(f);
        return false;
    }
    Collider* found = nullptr;

private:
    b2Vec2 p_;
    uint32_t mask_;
    bool hitTriggers_;
};

// Fixtures arrive in no particular order. Each accepted one shortens the ray to its own fraction,
// so a later report is nearer and may overwrite the stored hit. After fractions 0.8 and then 0.3,
// what remains is the hit at 0.3.
class NearestRay : public b2RayCastCallback {
public:
    NearestRay(uint32_t mask, bool hitTriggers) : mask_(mask), hitTriggers_(hitTriggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        // Box2D takes -1 as "act as if this fixture were not there"; returning 0 would end the ray
        // cast instead.
        if (!Matches(f, mask_, hitTriggers_)) return -1.f;
        hit.hit = true;
        hit.collider = OwnerOf(f);
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        this->fraction = fraction;
        return fraction;
    }
    RaycastHit hit;
    float fraction = 0;

private:
    uint32_t mask_;
    bool hitTriggers_;
};
}  // namespace

// Gravity comes from the global project until OnAttached switches to the project of the host
// world.
PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<CollisionFilter>()),
      recorder_(std::make_unique<ContactRecorder>(events_)),
      kinematic_(std::make_unique<KinematicTriggers>()),
      world_(std::make_unique<b2World>(ToB2(Project::Get().gravity))),
      project_(&Project::Get()) {
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(recorder_.get());
}

PhysicsWorld::~PhysicsWorld() {
    // The b2World holds plain pointers to the filter and the recorder, so it is destroyed while
    // both still exist.
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
    return world.GetModule<PhysicsWorld>();
}

// Until this has run host_ is null and RefreshWritten finds nothing to do.
void PhysicsWorld::OnAttached(World& world) {
    host_ = &world;
    world.TrackWrites();
    project_ = &world.GetProject();
    world_->SetGravity(ToB2(project_->gravity));
}

// Returns what Box2D was last given, so a change to the project's gravity shows here only after
// the next step.
Vec2 PhysicsWorld::Gravity() const {
    return FromB2(world_->GetGravity());
}

// The order matters. Scene writes and rebuilds go in before Box2D runs, results are copied out
// after it, and handlers run at the very end, when they can alter bodies and colliders without
// disturbing the step.
void PhysicsWorld::OnPhysicsStep(float dt) {
    ++steps_;
    world_->SetGravity(ToB2(project_->gravity));
    RefreshWritten();
    Flush();
    // Comes after Flush because bodies without a Box2D body are skipped, and Flush is what calls
    // EnsureB2 for the pending ones.
    SyncWrittenBodies();
    for (Body* b : moving_)
        if (b->body_) b->BeginMove(dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    // Bodies with no Box2D body yet could not start their move, so they are packed to the front
    // and wait for the next step.
    size_t keep = 0;
    for (Body* b : moving_) {
        if (b->body_)
            b->EndMove();
        else
            moving_[keep++] = b;
    }
    moving_.resize(keep);
    WriteBackMoved();
    kinematic_->Update(*world_, kinematicScratch_, *filter_, fixedChanges_, events_);
    // Must come before Dispatch, or handlers would hear of contacts that only broke and re-formed
    // through a type change.
    SettleTypeChanges();
    Dispatch();
}

// Drops entries that have left their list, sorts by list position and removes duplicates. Indices
// 5, -1, 2, 5 become 2, 5. Duplicates are normal here: a written parent and its written child both
// contribute the child's components.
template <class T>
void PhysicsWorld::InListOrder(std::vector<T*>& v) {
    std::erase_if(v, [](const T* x) { return x->listIndex_ < 0; });
    std::sort(v.begin(), v.end(), [](const T* a, const T* b) { return a->listIndex_ < b->listIndex_; });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Gathers components from the whole subtree of each written object, since moving a parent moves
// its children as well. The bodies found stay in bodyScratch_ for SyncWrittenBodies, so nothing
// may reuse that list in between.
void PhysicsWorld::RefreshWritten() {
    colliderScratch_.clear();
    bodyScratch_.clear();
    // Both scratch lists are already empty here, so the later sync does not meet pointers left
    // from an earlier step.
    if (!host_) return;
    host_->TakeWritten(written_);
    for (const Ref<SceneObject>& r : written_) {
        SceneObject* o = r.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        o->GetAllInChildren(colliderScratch_);
        o->GetAllInChildren(bodyScratch_);
    }
    written_.clear();
    InListOrder(colliderScratch_);
    // A refresh may take its collider (or another) out of the list.
    for (Collider* c : colliderScratch_)
        if (c->listIndex_ >= 0) c->Refresh();
}

void PhysicsWorld::SyncWrittenBodies() {
    InListOrder(bodyScratch_);
    // Tested per body, as Flush or an earlier SyncIn may have changed what the list was built
    // from.
    for (Body* b : bodyScratch_)
        if (b->listIndex_ >= 0 && b->body_) b->SyncIn();
}

// First settles the bodies that were awake after the previous step, then builds the new awake and
// kinematic lists. kinematicScratch_ is filled here for the KinematicTriggers update that follows.
void PhysicsWorld::WriteBackMoved() {
    // Those that fell asleep in this step still moved in it.
    for (Body* b : awake_) {
        // RemoveBody leaves null in the slot of a body that went away.
        if (!b) continue;
        b->awakeSlot_ = -1;
        if (!b->body_->IsAwake()) b->WriteBack();
    }
    awake_.clear();
    kinematicScratch_.clear();
    // Only Box2D's own flags are read for a sleeping body; ours are reached
    // only for the awake and kinematic. The list's order is the order wanted,
    // and the lone colliders' static bodies are not in it.
    for (size_t i = 0; i < b2Bodies_.size(); ++i) {
        // Both lists share their indices, so bodies_[i] owns b2Bodies_[i]; AddBody and RemoveBody
        // have to change them together.
        const b2Body* x = b2Bodies_[i];
        const b2BodyType type = x->GetType();
        if (type == b2_staticBody || (!x->IsAwake() && type != b2_kinematicBody) || !x->IsEnabled()) continue;
        if (type == b2_kinematicBody) kinematicScratch_.push_back(bodies_[i]);
        if (x->IsAwake()) awake_.push_back(bodies_[i]);
    }
    // The slot lets RemoveBody blank this entry directly instead of searching for it.
    for (size_t i = 0; i < awake_.size(); ++i) {
        awake_[i]->awakeSlot_ = static_cast<int32_t>(i);
        awake_[i]->WriteBack();
    }
}

// Changing a body's type makes Box2D drop its contacts. Between this call and EndTypeChange their
// ends go to typeChangeEnds_ rather than to the event queue, and SettleTypeChanges decides after
// the step which of them count.
void PhysicsWorld::BeginTypeChange(const b2Body* body) {
    NoteFixedChange();
    if (body->GetType() == b2_kinematicBody) kinematic_->Release(body, typeChangeEnds_);
    recorder_->RedirectEnds(&typeChangeEnds_);
}

void PhysicsWorld::EndTypeChange() {
    recorder_->RedirectEnds(nullptr);
}

// Leave(A, B) followed by Enter(B, A) cancels out and neither is delivered. A Leave without a
// matching Enter joins the queue. An ended hit without a match is dropped, because there is no
// event for the end of a hit.
void PhysicsWorld::SettleTypeChanges() {
    // A contact the step made again cancels its end; the others really ended.
    for (const PhysicsEvent& end : typeChangeEnds_) {
        PhysicsEvent::Kind again =
            end.kind == PhysicsEvent::Kind::Hit ? PhysicsEvent::Kind::Hit : PhysicsEvent::Kind::TriggerEnter;
        auto it = std::find_if(events_.begin(), events_.end(),
                               [&](const PhysicsEvent& e) { return e.kind == again && SamePair(e, end); });
        if (it != events_.end())
            events_.erase(it);
        else if (end.kind == PhysicsEvent::Kind::TriggerLeave)
            events_.push_back(end);
    }
    typeChangeEnds_.clear();
}

void PhysicsWorld::Dispatch() {
    // Handlers may end more contacts (deactivating, disabling); those join
    // the queue and are delivered in this pass.
    for (size_t i = 0; i < events_.size(); ++i) {
        // Copied, since a growing list may move its elements and leave a reference dangling.
        PhysicsEvent e = events_[i];
        switch (e.kind) {
            case PhysicsEvent::Kind::TriggerEnter:
            case PhysicsEvent::Kind::TriggerLeave: {
                bool entered = e.kind == PhysicsEvent::Kind::TriggerEnter;
                DeliverTrigger(e.a, e.b, entered);
                DeliverTrigger(e.b, e.a, entered);
                break;
            }
            // Both sides get the same contact from their own point of view, so normal and relative
            // velocity change sign. With velocities A = (3, 0) and B = (1, 0), A is told (-2, 0)
            // and B is told (2, 0).
            case PhysicsEvent::Kind::Hit:
                DeliverHit(e.a, e.b, e.point, -e.normal, e.velocityB - e.velocityA);
                DeliverHit(e.b, e.a, e.point, e.normal, e.velocityA - e.velocityB);
                break;
        }
    }
    events_.clear();
}

// A collider's events go to behaviours on its own object and on the object of its attached body.
// When those are the same object the second entry is null, which keeps behaviours from being told
// twice.
void PhysicsWorld::CollectRecipients(Collider& self) {
    recipients_.clear();
    SceneObject* own = self.Object();
    SceneObject* bodyObject = self.AttachedBody() ? self.AttachedBody()->Object() : nullptr;
    for (SceneObject* o : {own, bodyObject == own ? nullptr : bodyObject}) {
        if (!Live(o)) continue;
        scratch_.clear();
        o->GetAll(scratch_);
        for (Behaviour* b : scratch_) recipients_.emplace_back(b);
    }
}

void PhysicsWorld::DeliverTrigger(const Ref<Collider>& self, const Ref<Collider>& other, bool entered) {
    Collider* s = self.Get();
    if (!s || !other) return;
    CollectRecipients(*s);
    for (size_t i = 0; i < recipients_.size(); ++i) {
        // Both the other collider and the recipient are looked up again on each round, as the
        // previous handler may have destroyed either.
        Collider* o = other.Get();
        if (!o) return;
        Behaviour* b = recipients_[i].Get();
        if (!b || !Live(b->Object())) continue;
        if (entered)
            b->OnTriggerEntered(*o);
        else
            b->OnTriggerLeft(*o);
    }
}

void PhysicsWorld::DeliverHit(const Ref<Collider>& self, const Ref<Collider>& other, Vec2 point, Vec2 normal,
                              Vec2 relativeVelocity) {
    Collider* s = self.Get();
    if (!s || !other) return;
    CollectRecipients(*s);
    for (size_t i = 0; i < recipients_.size(); ++i) {
        s = self.Get();
        Collider* o = other.Get();
        if (!s || !o) return;
        Behaviour* b = recipients_[i].Get();
        if (!b || !Live(b->Object())) continue;
        Contact c{s, o, o->Object(), point, normal, relativeVelocity};
        b->OnBodyHit(c);
    }
}

// Bookkeeping.

void PhysicsWorld::AddPendingBody(Body* b) {
    if (b->pending_) return;
    b->pending_ = true;
    pendingBodies_.push_back(b);
}

// b2Bodies_ takes body_ as it is now and WriteBackMoved dereferences it, so the Box2D body must
// exist before this call.
void PhysicsWorld::AddBody(Body* b) {
    if (b->listIndex_ >= 0) return;
    b->listIndex_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(b);
    b2Bodies_.push_back(b->body_);
}

// Neither tests nor sets the body's moving_ flag, which RemoveBody relies on to know whether this
// list needs searching.
void PhysicsWorld::AddMoving(Body* b) {
    moving_.push_back(b);
}

// Takes the body out of each list that may hold it, so no raw pointer outlives it there.
void PhysicsWorld::RemoveBody(Body* b) {
    if (b->pending_) {
        b->pending_ = false;
        std::erase(pendingBodies_, b);
    }
    if (b->moving_) {
        b->moving_ = false;
        std::erase(moving_, b);
    }
    if (b->awakeSlot_ >= 0) {
        awake_[static_cast<size_t>(b->awakeSlot_)] = nullptr;
        b->awakeSlot_ = -1;
    }
    if (b->listIndex_ < 0) return;
    size_t i = static_cast<size_t>(b->listIndex_);
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 to index 1. If the body is
    // itself the last, it is copied onto itself, which is why its own index is set to -1 only at
    // the end.
    bodies_[i] = bodies_.back();
    b2Bodies_[i] = b2Bodies_.back();
    bodies_[i]->listIndex_ = static_cast<int32_t>(i);
    bodies_.pop_back();
    b2Bodies_.pop_back();
    b->listIndex_ = -1;
}

// A collider that is already listed is still marked dirty, so adding it again asks for a rebuild.
void PhysicsWorld::AddCollider(Collider* c) {
    if (c->listIndex_ < 0) {
        c->listIndex_ = static_cast<int32_t>(colliders_.size());
        colliders_.push_back(c);
    }
    MarkDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->listIndex_ < 0) return;
    size_t i = static_cast<size_t>(c->listIndex_);
    colliders_[i] = colliders_.back();
    colliders_[i]->listIndex_ = static_cast<int32_t>(i);
    colliders_.pop_back();
    c->listIndex_ = -1;
    if (c->dirty_) {
        c->dirty_ = false;
        std::erase(dirty_, c);
    }
}

void PhysicsWorld::MarkDirty(Collider* c) {
    if (c->dirty_) return;
    c->dirty_ = true;
    dirty_.push_back(c);
}

// Lets the filter drop what it keeps about this collider, such as pairs set through
// IgnoreCollision.
void PhysicsWorld::ForgetCollider(Collider& c) {
    filter_->Forget(c);
}

// Bodies go first, so colliders are rebuilt once the waiting bodies have been through EnsureB2.
// Each loop swaps its list out and repeats until it stays empty, because the work may queue more.
void PhysicsWorld::Flush() {
    while (!pendingBodies_.empty()) {
        std::vector<Body*> pending;
        pending.swap(pendingBodies_);
        for (Body* b : pending) {
            // Cleared before the call, so that the body can be queued again from within it.
            b->pending_ = false;
            b->EnsureB2();
        }
    }
    // In the list's order, as a sweep of the whole list would meet them.
    while (!dirty_.empty()) {
        rebuildScratch_.clear();
        rebuildScratch_.swap(dirty_);
        InListOrder(rebuildScratch_);
        for (Collider* c : rebuildScratch_)
            if (c->dirty_ && c->listIndex_ >= 0) c->Rebuild();
    }
}

// Queries.

size_t PhysicsWorld::Overlap(const b2Shape& shape, uint32_t mask, bool hitTriggers,
                             std::vector<Collider*>* all, Collider** first, const SceneObject* ignoreTree) {
    // Without this, a collider created or changed since the last step would be missed or met in
    // its old shape.
    Flush();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    ShapeQuery q(shape, mask, hitTriggers, all, ignoreTree);
    world_->QueryAABB(&q, box);
    if (first) *first = q.first;
    return q.count;
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t layerMask, bool hitTriggers,
                                      const SceneObject* ignoreTree) {
    b2CircleShape s;
    s.m_p = ToB2(center);
    s.m_radius = std::max(radius, 0.f);
    Collider* first = nullptr;
    Overlap(s, layerMask, hitTriggers, nullptr, &first, ignoreTree);
    return first;
}

size_t PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask,
                                      std::vector<Collider*>& out, bool hitTriggers) {
    b2CircleShape s;
    s.m_p = ToB2(center);
    s.m_radius = std::max(radius, 0.f);
    return Overlap(s, layerMask, hitTriggers, &out, nullptr);
}

namespace {
b2PolygonShape Box(Vec2 center, Vec2 size, float angleDegrees) {
    b2PolygonShape s;
    // SetAsBox wants half extents: size (2, 1) gives 1 and 0.5. Negative sizes count as positive,
    // and a zero side becomes 0.001, since Box2D cannot build a polygon without area.
    s.SetAsBox(std::max(std::abs(size.x) * 0.5f, 0.001f), std::max(std::abs(size.y) * 0.5f, 0.001f),
               ToB2(center), angleDegrees * kDegToRad);
    return s;
}
}  // namespace

Collider* PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                   bool hitTriggers) {
    Collider* first = nullptr;
    Overlap(Box(center, size, angleDegrees), layerMask, hitTriggers, nullptr, &first);
    return first;
}

size_t PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                                   std::vector<Collider*>& out, bool hitTriggers) {
    return Overlap(Box(center, size, angleDegrees), layerMask, hitTriggers, &out, nullptr);
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
    Flush();
    PointQuery q(ToB2(point), layerMask, hitTriggers);
    b2AABB box;
    // The small box only finds candidates; TestPoint then decides on the exact point.
    box.lowerBound = ToB2(point - Vec2{0.0001f, 0.0001f});
    box.upperBound = ToB2(point + Vec2{0.0001f, 0.0001f});
    world_->QueryAABB(&q, box);
    return q.found;
}

// The direction need not have unit length. A hit at fraction 0.25 of a ray of length 10 gets
// distance 2.5.
RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                 bool hitTriggers) {
    float len = direction.Length();
    // Written as a negation so that a NaN distance is turned away along with zero and negative
    // ones.
    if (len < 1e-6f || !(distance > 0)) return {};
    Vec2 dir = direction / len;
    distance = std::min(distance, kMaxRayLength);
    // Box2D's ray cast does not report a circle or polygon that contains the start point. Such a
    // collider is returned here at distance 0, with a normal facing back along the ray.
    if (Collider* inside = OverlapPoint(origin, layerMask, hitTriggers))
        return {true, origin, -dir, 0.f, inside};
    NearestRay ray(layerMask, hitTriggers);
    world_->RayCast(&ray, ToB2(origin), ToB2(origin + dir * distance));
    if (ray.hit) ray.hit.distance = ray.fraction * distance;
    return ray.hit;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    NoteFixedChange();
    filter_->SetIgnored(a, b, ignore);
    // Box2D asks the filter when it creates a contact, so existing contacts need Refilter to have
    // the new rule applied. A collider with no fixture yet has nothing to refilter.
    if (a.fixture_) a.fixture_->Refilter();
    if (b.fixture_) b.fixture_->Refilter();
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    return filter_->IsIgnored(a, b);
}

}  // namespace engine
