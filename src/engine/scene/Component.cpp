/*
 * Keeps the enabled state of behaviours and passes their sequences and timed calls on to the
 * scheduler of the world that holds their object. New work is refused once destruction is queued.
 */
#include "engine/scene/Component.h"

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Needs a component that is already attached, since the object pointer is followed without a test.
World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SceneObject* obj = Object();
    if (obj) obj->NoteComponentsChange();
    // The flag is stored even when the world is not told, so a behaviour on an inactive object
    // keeps the setting.
    if (!obj || !created_ || !obj->ActiveInHierarchy() || destroyQueued_) return;
    if (enabled)
        obj->GetWorld().EnableBehaviour(this);
    else
        obj->GetWorld().DisableBehaviour(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && Object() && Object()->ActiveInHierarchy() && !destroyQueued_;
}

SequenceId Behaviour::StartSequence(Sequence seq) {
    if (IsDestroyQueued()) return {};
    return GetWorld().GetScheduler().Start(*this, std::move(seq));
}
void Behaviour::StopSequence(SequenceId id) {
    GetWorld().GetScheduler().Stop(id);
}
void Behaviour::StopAllSequences() {
    // Running sequences remember the epoch they started with, so raising it makes them invalid
    // together without a search.
    ++sequenceEpoch_;
}

void Behaviour::ScheduleCall(const MemberCall& call, float delay, float period) {
    if (IsDestroyQueued()) return;
    GetWorld().GetScheduler().ScheduleCall(*this, call, delay, period);
}
void Behaviour::CancelScheduledCall(const MemberCall& call) {
    GetWorld().GetScheduler().CancelCall(*this, call);
}
bool Behaviour::IsScheduledCallPending(const MemberCall& call) const {
    return GetWorld().GetScheduler().IsCallPending(*this, call);
}
void Behaviour::CancelAllCalls() {
    // Pending calls turn invalid the same way, and their slots are freed later.
    ++callEpoch_;
    if (SceneObject* o = Object()) o->NoteChanged();
}

}  // namespace engine
