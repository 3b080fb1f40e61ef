#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/WorldModule.h"

namespace engine {

class Animator;
class World;

// Steps every active animator once per frame, after the frame steps, the
// scheduler and tweens (in OnEndOfFrame), with the frame's scaled duration.
// An animator that nothing can change for a while (no frame, event,
// transition or clip end due) waits unstepped until the frame it is due, and
// is brought up to date with the very same steps whenever it is looked at or
// written to before that.
class AnimatorSystem : public WorldModule {
public:
    // The world's system; added when missing, unless the world is inside a
    // frame (then modules may be running and null is returned).
    static AnimatorSystem* For(World& world);

    void Add(Animator* animator);
    void OnEndOfFrame() override;
    size_t Count() const { return animators_.size(); }
    // How many of them were stepped in the last frame.
    size_t SteppedLastFrame() const { return stepped_; }
    // Steps every one every frame, waiting or not (to hold the two side by side).
    void StepEveryFrame(bool on) { everyFrame_ = on; }

private:
    friend class Animator;
    static constexpr double kAwake = -1e300;
    // Brings a waiting animator up to date with the steps it has missed and
    // has it stepped again from the next step it would take.
    void Wake(Animator& a);
    // The step time of each frame since `frame` (exclusive of the one being stepped).
    void CatchUp(Animator& a, uint64_t untilFrame);
    void NeedSweep() { sweep_ = true; }
    void Sweep();
    void TrimLog();
    // The first frame whose step the animator has not had yet, as of now.
    uint64_t FrameNow(const Animator& a) const;

    std::vector<Ref<Animator>> animators_;
    std::vector<double> wakeAt_;  // per animator, the clock it waits for
    std::vector<float> steps_;    // the step time of each frame from stepsBase_ on
    uint64_t stepsBase_ = 0;
    uint64_t frame_ = 0;  // frames stepped so far
    double clock_ = 0;    // their step times added up
    size_t at_ = 0;       // the animator being stepped, while inStep_
    bool inStep_ = false;
    bool sweep_ = false;
    bool everyFrame_ = false;
    size_t stepped_ = 0;
};

}  // namespace engine
