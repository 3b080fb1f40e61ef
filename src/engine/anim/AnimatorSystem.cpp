/*
 * Steps the listed animators once at the end of a frame. Add lists an animator and sets its
 * listed_ flag to keep duplicates out; the end-of-frame pass first compacts the list in place,
 * then steps a copy of it.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

AnimatorSystem* AnimatorSystem::For(World& world) {
    if (auto* system = world.GetModule<AnimatorSystem>()) return system;
    if (world.InFrame()) return nullptr;
    return world.AddModule(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->listed_) return;
    animator->listed_ = true;
    animators_.emplace_back(animator);
}

void AnimatorSystem::OnEndOfFrame() {
    size_t keep = 0;
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a) continue;
        if (!a->Object()->ActiveInHierarchy() || a->switchedOff_) {
            // Clearing the flag lets a later Add list this animator again; left set, Add would
            // return early.
            a->listed_ = false;
            continue;
        }
        animators_[keep++] = animators_[i];
    }
    animators_.resize(keep);
    // Steps may activate objects with animators: those join next frame.
    stepping_ = animators_;
    float dt = Time::DeltaTime();
    // An earlier Step may have destroyed or deactivated a later entry, so each is checked again.
    for (auto& ref : stepping_)
        if (Animator* a = ref.Get(); a && a->Object()->ActiveInHierarchy()) a->Step(dt);
}

}  // namespace engine
