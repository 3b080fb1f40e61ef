#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldModule.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/RaycastHit.h"

class b2Body;
class b2Shape;
class b2World;

namespace engine {

class Behaviour;
class Body;
class Collider;
class CollisionFilter;
class Project;
class ContactRecorder;
class KinematicTriggers;
class SceneObject;
class World;
struct Contact;

// The Box2D world of a World. Each fixed step: colliders and bodies pick up
// what code changed (transforms, layers, shapes), Box2D steps, bodies write
// their transforms back, then trigger and hit events go to every behaviour of
// each collider's object and of its body's object (switched-off behaviours
// too, while the object is active), the trigger's side first. A collider
// switched off or deactivated while overlapping is heard leaving; one that
// was destroyed is not. Gravity and the layer matrix come from the project.
class PhysicsWorld : public WorldModule {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, or nullptr when it has none.
    static PhysicsWorld* Of(const World& world);

    void OnAttached(World& world) override;
    void OnPhysicsStep(float dt) override;

    // The queries. They see colliders created since the last step; triggers
    // count unless hitTriggers is false; colliders are matched by their
    // object's layer, and switched-off ones are passed over. The ...All forms
    // append to the caller's list and return how many they added: a list
    // kept by the caller allocates only while it grows. Colliders on
    // ignoreTree or below it are passed over (a character's own).
    Collider* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers,
                            bool hitTriggers = true, const SceneObject* ignoreTree = nullptr);
    size_t OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                            bool hitTriggers = true);
    Collider* OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, uint32_t layerMask = kAllLayers,
                         bool hitTriggers = true);
    size_t OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask,
                         std::vector<Collider*>& out, bool hitTriggers = true);
    Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers, bool hitTriggers = true);
    // The nearest hit; a ray starting inside a collider hits it at distance 0.
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers,
                       bool hitTriggers = true);
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    Vec2 Gravity() const;
    b2World& B2() { return *world_; }
    uint64_t StepCount() const { return steps_; }

    // Engine bookkeeping (Body, Collider).
    void AddPendingBody(Body* b);
    void AddBody(Body* b);
    void AddMoving(Body* b);
    void RemoveBody(Body* b);  // also from the pending, moving and awake ones
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void MarkDirty(Collider* c);
    void ForgetCollider(Collider& c);
    void Flush();
    // Box2D drops a body's contacts when its type changes and makes them
    // again in the next step; those ends and begins are not delivered.
    void BeginTypeChange(const b2Body* body);
    void EndTypeChange();
    // A static collider was made, moved or taken away, or any was refiltered
    // (kinematic ones are seen moving, coming and going by the trigger tracking).
    void NoteFixedChange() { ++fixedChanges_; }

private:
    size_t Overlap(const b2Shape& shape, uint32_t mask, bool hitTriggers, std::vector<Collider*>* all,
                   Collider** first, const SceneObject* ignoreTree = nullptr);
    // Only what code wrote since the last step is read in, and only bodies
    // Box2D moved are written back: resting, sleeping bodies cost nothing.
    template <class T>
    static void InListOrder(std::vector<T*>& v);
    void RefreshWritten();
    void SyncWrittenBodies();
    void WriteBackMoved();
    void SettleTypeChanges();
    void Dispatch();
    void DeliverTrigger(const Ref<Collider>& self, const Ref<Collider>& other, bool entered);
    void DeliverHit(const Ref<Collider>& self, const Ref<Collider>& other, Vec2 point, Vec2 normal,
                    Vec2 relativeVelocity);
    void CollectRecipients(Collider& self);

    std::vector<PhysicsEvent> events_;
    std::vector<PhysicsEvent> typeChangeEnds_;
    std::unique_ptr<CollisionFilter> filter_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<KinematicTriggers> kinematic_;
    std::unique_ptr<b2World> world_;
    std::vector<Body*> bodies_;
    std::vector<b2Body*> b2Bodies_;
    uint64_t fixedChanges_ = 0;  // each one's Box2D body (listed only while it has one)
    std::vector<Body*> pendingBodies_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dirty_;
    std::vector<Body*> moving_;
    std::vector<Body*> awake_;  // after the last step, in list order
    std::vector<Ref<SceneObject>> written_;
    std::vector<Collider*> colliderScratch_, rebuildScratch_;
    std::vector<Body*> bodyScratch_, kinematicScratch_;
    World* host_ = nullptr;
    std::vector<Behaviour*> scratch_;
    std::vector<Ref<Behaviour>> recipients_;
    Project* project_;
    uint64_t steps_ = 0;
};

}  // namespace engine
