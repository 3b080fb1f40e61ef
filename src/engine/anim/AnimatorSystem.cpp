#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Each step's time is rounded to float before it is added: a waiting animator
// wakes a little before the clock says it is due, never after.
constexpr double kEarly = 1e-5;
constexpr size_t kKeepSteps = 4096;
constexpr double kNever = 1e300;
}  // namespace

AnimatorSystem* AnimatorSystem::For(World& world) {
    if (auto* system = world.GetModule<AnimatorSystem>()) return system;
    if (world.InFrame()) return nullptr;
    return world.AddModule(std::make_unique<AnimatorSystem>());
}

void AnimatorSystem::Add(Animator* animator) {
    if (animator->listed_) return;
    animator->listed_ = true;
    animator->system_ = this;
    animator->slot_ = animators_.size();
    animator->waiting_ = false;
    animators_.emplace_back(animator);
    wakeAt_.push_back(kAwake);
}

uint64_t AnimatorSystem::FrameNow(const Animator& a) const {
    // Inside the steps, those before it in the list have had this frame's.
    return inStep_ && a.slot_ < at_ ? frame_ + 1 : frame_;
}

void AnimatorSystem::CatchUp(Animator& a, uint64_t untilFrame) {
    if (!a.waiting_) return;
    for (uint64_t f = a.synced_; f < untilFrame; ++f) {
        float dt = steps_[static_cast<size_t>(f - stepsBase_)] * a.waitSpeed_ * a.waitStateSpeed_;
        a.time_ = a.time_ + std::max(0.f, dt);
    }
    a.synced_ = std::max(a.synced_, untilFrame);
}

void AnimatorSystem::Wake(Animator& a) {
    if (!a.listed_ || a.system_ != this || a.inStep_) return;
    if (a.waiting_) {
        CatchUp(a, FrameNow(a));
        a.waiting_ = false;
    }
    if (a.slot_ < wakeAt_.size()) wakeAt_[a.slot_] = kAwake;
}

void AnimatorSystem::Sweep() {
    sweep_ = false;
    size_t keep = 0;
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a) continue;
        if (!a->Object()->ActiveInHierarchy() || a->switchedOff_) {
            CatchUp(*a, frame_);
            a->waiting_ = false;
            a->listed_ = false;
            a->system_ = nullptr;
            continue;
        }
        a->slot_ = keep;
        wakeAt_[keep] = wakeAt_[i];
        animators_[keep++] = animators_[i];
    }
    animators_.resize(keep);
    wakeAt_.resize(keep);
}

// Between frames: every waiting animator has missed the steps up to now.
void AnimatorSystem::TrimLog() {
    for (auto& ref : animators_)
        if (Animator* a = ref.Get()) CatchUp(*a, frame_);
    steps_.clear();
    stepsBase_ = frame_;
}

void AnimatorSystem::OnEndOfFrame() {
    if (sweep_) Sweep();
    if (steps_.size() >= kKeepSteps) TrimLog();
    const float dt = Time::DeltaTime();
    steps_.push_back(dt);
    clock_ += dt;
    // Steps may activate objects with animators: those join next frame.
    const size_t n = animators_.size();
    stepped_ = 0;
    inStep_ = true;
    for (at_ = 0; at_ < n; ++at_) {
        if (wakeAt_[at_] > clock_) continue;
        Animator* a = animators_[at_].Get();
        if (!a || !a->Object()->ActiveInHierarchy()) continue;
        if (a->waiting_) {
            CatchUp(*a, frame_);
            a->waiting_ = false;
        }
        a->inStep_ = true;
        a->Step(dt);
        a->inStep_ = false;
        a->synced_ = frame_ + 1;
        ++stepped_;
        wakeAt_[at_] = kAwake;
        // One without a controller yet may be given a name before its next step.
        if (everyFrame_ || !a->ctrl_ || !a->Object()->ActiveInHierarchy()) continue;
        const double quiet = a->QuietUntil();
        if (!(quiet > a->time_)) continue;
        const bool plays = a->enabled && a->ctrl_ && a->state_ >= 0;
        a->waiting_ = true;
        a->waitSpeed_ = plays ? a->speed : 0.f;
        a->waitStateSpeed_ = plays ? a->ctrl_->states[static_cast<size_t>(a->state_)].speed : 0.f;
        const double rate = static_cast<double>(a->waitSpeed_) * a->waitStateSpeed_;
        wakeAt_[at_] = rate > 0 ? clock_ + (quiet - a->time_) * (1 - kEarly) / rate : kNever;
    }
    inStep_ = false;
    ++frame_;
}

}  // namespace engine
