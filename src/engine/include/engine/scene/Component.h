#pragma once
#include <cstdint>
#include <cstring>

#include "engine/core/Handle.h"
#include "engine/sched/Sequence.h"

namespace engine {

class SceneObject;
class World;
class Collider;
struct Contact;
struct TypeInfo;

// A part of a scene object. Engine parts that are not behaviours (bodies,
// colliders, renderers) derive from this directly, so switching behaviours
// off leaves them alone.
class Component : public EngineObject {
public:
    ~Component() override = default;

    SceneObject* Object() const { return object_; }
    World& GetWorld() const;
    const TypeInfo* Type() const { return type_; }
    virtual bool IsBehaviour() const { return false; }

    // Called once, when the object is first active in the hierarchy.
    virtual void OnCreate() {}
    // Called when the object becomes active or inactive in the hierarchy
    // (after OnCreate the first time); engine parts use it to join systems.
    virtual void OnActivation(bool /*active*/) {}
    // Called just before the component is deleted.
    virtual void OnDestroyed() {}

private:
    friend class SceneObject;
    friend class World;
    friend class Behaviour;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint32_t classSlot_ = 0;  // ComponentCast's number for its class
    bool created_ = false;
    bool destroyQueued_ = false;

protected:
    bool IsCreated() const { return created_; }
    bool IsDestroyQueued() const { return destroyQueued_; }
};

// A component with an enabled flag and the frame, physics and event steps.
class Behaviour : public Component {
public:
    bool IsBehaviour() const final { return true; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Called when the behaviour starts taking frame and physics steps.
    virtual void OnEnabled() {}
    // Called once before the behaviour's first frame step.
    virtual void OnStart() {}
    // Called once per rendered frame.
    virtual void OnFrame() { noFrame_ = true; }
    // Called once per fixed physics step, before the physics world steps.
    // A behaviour that does not override a step leaves that step's list after
    // its first call, so it costs nothing there (overrides never call these).
    virtual void OnPhysicsStep() { noPhysicsStep_ = true; }
    // Called when the behaviour stops taking steps (disabled, deactivated, destroyed).
    virtual void OnDisabled() {}
    // Called after a physics step when another collider entered or left one of
    // this object's triggers, or when a solid contact began. These arrive even
    // while the behaviour is switched off, as long as the object is active.
    virtual void OnTriggerEntered(Collider& /*other*/) {}
    virtual void OnTriggerLeft(Collider& /*other*/) {}
    virtual void OnBodyHit(const Contact& /*contact*/) {}
    // Called when an object pool hands this object out or takes it back.
    virtual void OnSpawned() {}
    virtual void OnReturned() {}
    // Called when the window gains or loses focus.
    virtual void OnFocus(bool /*focused*/) {}

    // Timed sequences: run at once up to their first co_await; they stop when
    // the object is deactivated or destroyed, not when the behaviour is disabled.
    SequenceId StartSequence(Sequence seq);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Delayed and repeated calls of a member operation of this behaviour.
    template <class T>
    void CallLater(void (T::*method)(), float delay) {
        ScheduleCall(MakeCall(method), delay, -1.f);
    }
    template <class T>
    void CallRepeating(void (T::*method)(), float first, float period) {
        ScheduleCall(MakeCall(method), first, period);
    }
    template <class T>
    void CancelCall(void (T::*method)()) {
        CancelScheduledCall(MakeCall(method));
    }
    template <class T>
    bool IsCallPending(void (T::*method)()) const {
        return IsScheduledCallPending(MakeCall(method));
    }
    void CancelAllCalls();

    uint32_t SequenceEpoch() const { return sequenceEpoch_; }
    uint32_t CallEpoch() const { return callEpoch_; }

private:
    friend class World;
    friend class SceneObject;
    friend class Scheduler;

    template <class T>
    static MemberCall MakeCall(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(MemberCall::bytes), "member pointer too large");
        MemberCall c;
        std::memcpy(c.bytes, &method, sizeof(method));
        c.invoke = [](Behaviour* self, const unsigned char* bytes) {
            void (T::*m)();
            std::memcpy(&m, bytes, sizeof(m));
            (static_cast<T*>(self)->*m)();
        };
        return c;
    }
    void ScheduleCall(const MemberCall& call, float delay, float period);
    void CancelScheduledCall(const MemberCall& call);
    bool IsScheduledCallPending(const MemberCall& call) const;

    bool enabled_ = true;
    bool started_ = false;
    bool inStartQueue_ = false;
    bool listed_ = false;  // started, enabled and active: in the step lists
    bool noFrame_ = false;
    bool noPhysicsStep_ = false;
    int32_t frameIndex_ = -1;
    int32_t stepIndex_ = -1;
    uint32_t sequenceEpoch_ = 0;
    uint32_t callEpoch_ = 0;
    uint32_t firstCall_ = 0;  // the scheduler's list of this behaviour's repeated and delayed calls
};

}  // namespace engine
