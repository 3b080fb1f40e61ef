#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteView;
class AnimatorSystem;

// The animation state machine of an object: parameters drive transitions
// between states, the current state's frame is written into the SpriteView of
// the same object, and clip events call operations or switch children.
// Not a behaviour: switching an object's behaviours off leaves it running;
// its own `enabled` freezes it. AnimatorSystem steps it after the frame steps.
// SetEnabled(false) also takes it off the system's list, so a switched-off
// animator costs nothing per frame until SetEnabled(true).
// While nothing can happen (the frame on show stays, no event or transition is
// due) it is not stepped: every call here first brings it up to date. Code that
// writes `enabled`, `speed` or `skin` straight while it plays calls Touch().
class Animator : public Component {
public:
    std::string controller;  // content/animations/<controller>.json
    bool enabled = true;
    float speed = 1;
    std::string skin;  // replaces "{skin}" in the controller's frame names

    // A parameter the machine does not have reads false here; writes to it are ignored.
    bool HasParameter(const std::string& name) const;
    // The parameter's number for the writes below that take one; -1 when the
    // machine has no such parameter of that kind (warned once, as by name).
    int ParameterIndex(const std::string& name, AnimatorController::ParamType type) const {
        return Param(name, type);
    }
    void SetFloat(int parameter, float value);
    void SetBool(int parameter, bool value);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;  // bools and pending triggers

    // Jumps to a state now (its clip from the start).
    void Play(const std::string& state);
    const std::string& CurrentState() const;
    bool IsPlaying(const std::string& state) const { return CurrentState() == state; }
    float StateTime() const;
    float NormalizedTime() const;
    const std::string& CurrentFrame() const;

    // Called with the state's name each time its clip reaches its end.
    int AddClipEndListener(std::function<void(const std::string& state)> listener);
    void RemoveClipEndListener(int id);

    // The controller named by `controller`, read once; while there is none, a
    // name written since is tried. Another controller is loaded by SetController.
    const AnimatorController* Controller() {
        if (!loadTried_ || (!ctrl_ && !controller.empty() && loadedName_ != controller)) Load();
        return ctrl_.get();
    }
    const AnimatorController* Controller() const { return const_cast<Animator*>(this)->Controller(); }
    // Loads another controller and starts it at its default state.
    void SetController(const std::string& name);

    void SetEnabled(bool on);
    // Sees straight writes to `enabled`, `speed` or `skin` from the next step on.
    void Touch();

    // One step of `dt` seconds of game time (AnimatorSystem calls it).
    void Step(float dt);

    void OnCreate() override;
    void OnActivation(bool active) override;
    void OnDestroyed() override;

private:
    friend class AnimatorSystem;
    bool listed_ = false;  // in its system's list, which it joins once
    bool switchedOff_ = false;
    // Waiting unstepped: the system's slot, the first frame not yet stepped,
    // and what each missed step is made of.
    AnimatorSystem* system_ = nullptr;
    size_t slot_ = 0;
    bool waiting_ = false;
    bool inStep_ = false;
    uint64_t synced_ = 0;
    float waitSpeed_ = 0;
    float waitStateSpeed_ = 0;
    struct Value {
        float f = 0;
        bool b = false;
    };
    int Param(const std::string& name, AnimatorController::ParamType type) const;
    void Load();
    // Brings a waiting animator up to date before it is read or written.
    void Sync() const;
    void WriteValue(int parameter, float f, bool b);
    // The clip time before which another step changes nothing but the time;
    // at or below time_ when the next step may.
    double QuietUntil() const;
    void Reset();
    void BuildFrames();
    void Enter(int state, bool raiseExit);
    bool Holds(const AnimatorController::Condition& c) const;
    bool TryTransition();
    void Advance(float dt);
    // False when the event left the object inactive (the step ends there).
    bool Raise(const AnimatorController::Event& e);
    void RaiseEnd();
    void ShowFrame();
    const std::string& Frame(int state, int index) const;

    std::shared_ptr<const AnimatorController> ctrl_;
    Ref<SpriteView> view_;  // looked up again only while there is none
    std::string loadedName_;
    std::string skinned_;                           // the skin frames_ were made for
    std::vector<std::vector<std::string>> frames_;  // per state, when the controller uses a skin
    bool loadTried_ = false;
    bool activatedBefore_ = false;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0;
    bool fresh_ = true;  // no time has passed since the state was entered
    int frame_ = -1;
    double shownFrom_ = 0;  // the whole clip frame (before looping) frame_ was worked out for
    std::vector<std::pair<int, std::function<void(const std::string&)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
