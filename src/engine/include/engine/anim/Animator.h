#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteView;

// The animation state machine of an object: parameters drive transitions
// between states, the current state's frame is written into the SpriteView of
// the same object, and clip events call operations or switch children.
// Not a behaviour: switching an object's behaviours off leaves it running;
// its own `enabled` freezes it. AnimatorSystem steps it after the frame steps.
// SetEnabled(false) also takes it off the system's list, so a switched-off
// animator costs nothing per frame until SetEnabled(true).
class Animator : public Component {
public:
    std::string controller;  // content/animations/<controller>.json
    bool enabled = true;
    float speed = 1;
    std::string skin;  // replaces "{skin}" in the controller's frame names

    // A parameter the machine does not have reads false here; writes to it are ignored.
    bool HasParameter(const std::string& name) const;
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
    float StateTime() const { return static_cast<float>(time_); }
    float NormalizedTime() const;
    const std::string& CurrentFrame() const;

    // Called with the state's name each time its clip reaches its end.
    int AddClipEndListener(std::function<void(const std::string& state)> listener);
    void RemoveClipEndListener(int id);

    // Loads the named controller on first use; null when there is none.
    const AnimatorController* Controller();
    const AnimatorController* Controller() const { return const_cast<Animator*>(this)->Controller(); }
    // Loads another controller and starts it at its default state.
    void SetController(const std::string& name);

    void SetEnabled(bool on);

    // One step of `dt` seconds of game time (AnimatorSystem calls it).
    void Step(float dt);

    void OnCreate() override;
    void OnActivation(bool active) override;

private:
    friend class AnimatorSystem;
    bool listed_ = false;  // in its system's list, which it joins once
    bool switchedOff_ = false;
    struct Value {
        float f = 0;
        bool b = false;
    };
    int Param(const std::string& name, AnimatorController::ParamType type) const;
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
