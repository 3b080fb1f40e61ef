/*
 * Plays an animator controller on a scene object: parameters written by game code drive
 * transitions between states, and the current state's clip picks the sprite and raises events.
 * Step does one frame's work in a fixed order: take at most one transition, advance the clip time
 * and raise what it passed, then show the frame. An AnimatorSystem may leave an animator waiting
 * while QuietUntil says nothing is due, so changes call Touch first and time readers call Sync.
 * Event handlers and listeners can deactivate the object or change state, so the code looks at
 * both again after calling them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteView.h"

namespace engine {

HILT_REGISTER(Animator, Component) {
    t.HILT_FIELD(controller)
        .HILT_FIELD(enabled)
        .HILT_FIELD(speed)
        .HILT_FIELD(skin)
        .HILT_OP(SetTrigger)
        .HILT_OP(Play);
}

namespace {
using Ctrl = AnimatorController;
// Lets CurrentState and CurrentFrame return a reference even when nothing is playing.
const std::string kNone;
// Later than a real clip time, so std::min drops it as soon as something is due.
constexpr double kNever = 1e300;

// The whole text is the key and is remembered until the process ends, so a problem met on each
// frame is logged once.
void WarnOnce(const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(message).second) Log::Warn(message);
}

// Whether a point `at` seconds into the clip lies in (prev, now].
bool Crossed(double prev, double now, double at, double length, bool loop) {
    if (!loop || length <= 0) return prev < at && at <= now;
    if (now < at) return false;
    // k counts the loops up to the latest occurrence not after now. With at 0.2, length 1, prev
    // 2.1 and now 2.3, k is 2 and the occurrence at 2.2 lies after prev, so it was crossed. A step
    // spanning several loops still reports one crossing.
    double k = std::floor((now - at) / length);
    return at + k * length > prev;
}
}  // namespace

// The name is remembered even if loading fails, so OnCreate does not try the same one again. A
// state_ of -1 marks that there is nothing to play.
void Animator::Load() {
    Touch();
    loadTried_ = true;
    loadedName_ = controller;
    ctrl_ = controller.empty() ? nullptr : AnimatorController::Load(controller);
    state_ = -1;
    if (ctrl_) Reset();
}

void Animator::SetController(const std::string& name) {
    controller = name;
    Load();
}

void Animator::OnCreate() {
    // Loading again under the same name would reset parameters written before creation.
    if (!loadTried_ || loadedName_ != controller) Load();
}

void Animator::Touch() {
    if (system_) system_->Wake(*this);
}

// The clip time of a waiting animator lags behind, so it is caught up to the current frame before
// being read. The const_cast lets const getters do this.
void Animator::Sync() const {
    if (waiting_ && system_) system_->CatchUp(const_cast<Animator&>(*this), system_->FrameNow(*this));
}

void Animator::SetEnabled(bool on) {
    Touch();
    if (enabled != on)
        if (SceneObject* o = Object()) o->NoteChanged();
    enabled = on;
    switchedOff_ = !on;
    if (!on && system_) system_->NeedSweep();
    // Joins the system's list unless already on it. An object that is not created or not active is
    // left to OnActivation.
    if (on && !listed_ && IsCreated() && Object()->ActiveInHierarchy())
        if (AnimatorSystem* system = AnimatorSystem::For(GetWorld())) system->Add(this);
}

void Animator::OnDestroyed() {
    if (system_) system_->NeedSweep();
}

// Deactivation resets nothing here; the restart happens on the next activation, if a controller is
// loaded.
void Animator::OnActivation(bool active) {
    if (!active) {
        if (system_) {
            system_->Wake(*this);
            system_->NeedSweep();
        }
        return;
    }
    Touch();
    if (AnimatorSystem* system = AnimatorSystem::For(GetWorld()))
        system->Add(this);
    else
        WarnOnce("animator: the world has no AnimatorSystem; animators do not play");
    // Freshly loaded it is already at its defaults, perhaps with parameters
    // written since; coming back after a deactivation it starts over.
    if (Controller() && activatedBefore_) Reset();
    activatedBefore_ = true;
}

// The controller is shared through a cache and const, so names with the skin filled in are kept
// per animator. Without skins frames_ stays empty and Frame reads the controller's own list.
// Setting frame_ to -1 makes ShowFrame set the sprite again.
void Animator::BuildFrames() {
    frames_.clear();
    skinned_ = skin;
    frame_ = -1;
    if (!ctrl_->usesSkin) return;
    for (const Ctrl::State& st : ctrl_->states) {
        std::vector<std::string> names;
        for (std::string f : st.frames) {
            // 6 is the length of "{skin}": with skin "red", "hero_{skin}_run" becomes
            // "hero_red_run".
            for (size_t at; (at = f.find("{skin}")) != std::string::npos;) f.replace(at, 6, skin);
            names.push_back(std::move(f));
        }
        frames_.push_back(std::move(names));
    }
}

void Animator::Reset() {
    BuildFrames();
    values_.assign(ctrl_->parameters.size(), Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        values_[i].f = ctrl_->parameters[i].defaultFloat;
        values_[i].b = ctrl_->parameters[i].defaultBool;
    }
    // This is a restart and not a departure, so the old state's exit events are not raised.
    Enter(ctrl_->defaultState, false);
    ShowFrame();
}

// Gives the parameter's index, or -1 after a warning when the type is wrong; an unknown name gives
// -1 silently. A trigger passes for a bool, which lets GetBool tell whether one is still pending.
int Animator::Param(const std::string& name, Ctrl::ParamType type) const {
    const AnimatorController* c = const_cast<Animator*>(this)->Controller();
    if (!c) return -1;
    int i = c->FindParameter(name);
    if (i < 0) return -1;
    Ctrl::ParamType actual = c->parameters[i].type;
    bool boolish = type == Ctrl::ParamType::Bool && actual == Ctrl::ParamType::Trigger;
    if (actual != type && !boolish) {
        // Indexed by the enum's value, so the order must match ParamType.
        static const char* names[] = {"float", "bool", "trigger"};
        WarnOnce("animator '" + c->name + "': '" + name + "' is a " + names[static_cast<int>(actual)] +
                 " parameter, not a " + names[static_cast<int>(type)]);
        return -1;
    }
    return i;
}

bool Animator::HasParameter(const std::string& name) const {
    const AnimatorController* c = const_cast<Animator*>(this)->Controller();
    return c && c->FindParameter(name) >= 0;
}

// A write that changes nothing leaves a waiting animator waiting.
void Animator::WriteValue(int i, float f, bool b) {
    // Callers must have checked i.
    Value& v = values_[static_cast<size_t>(i)];
    if (v.f == f && v.b == b) return;
    Touch();
    v.f = f;
    v.b = b;
}

void Animator::SetFloat(const std::string& name, float value) {
    SetFloat(Param(name, Ctrl::ParamType::Float), value);
}
void Animator::SetFloat(int i, float value) {
    // The named overload passes -1 for a parameter it could not resolve, and this test drops it.
    // An index of another type is dropped too.
    if (i >= 0 && static_cast<size_t>(i) < values_.size() &&
        ctrl_->parameters[static_cast<size_t>(i)].type == Ctrl::ParamType::Float)
        WriteValue(i, value, values_[static_cast<size_t>(i)].b);
}
void Animator::SetBool(const std::string& name, bool value) {
    SetBool(Param(name, Ctrl::ParamType::Bool), value);
}
void Animator::SetBool(int i, bool value) {
    if (i >= 0 && static_cast<size_t>(i) < values_.size() &&
        ctrl_->parameters[static_cast<size_t>(i)].type == Ctrl::ParamType::Bool)
        WriteValue(i, values_[static_cast<size_t>(i)].f, value);
}
void Animator::SetTrigger(const std::string& name) {
    // The flag stays set until a transition that tests it is taken, ResetTrigger clears it or
    // Reset restores the defaults.
    if (int i = Param(name, Ctrl::ParamType::Trigger); i >= 0) WriteValue(i, values_[i].f, true);
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, Ctrl::ParamType::Trigger); i >= 0) WriteValue(i, values_[i].f, false);
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, Ctrl::ParamType::Float);
    return i >= 0 ? values_[i].f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, Ctrl::ParamType::Bool);
    return i >= 0 && values_[i].b;
}

// Jumps to the state whatever the transitions say, and an unknown name leaves the current one
// playing. Playing the current state again restarts its clip without raising its exit events.
void Animator::Play(const std::string& state) {
    if (!Controller()) return;
    Touch();
    int s = ctrl_->FindState(state);
    if (s < 0) {
        WarnOnce("animator '" + ctrl_->name + "': no state '" + state + "' to play");
        return;
    }
    Enter(s, true);
    // Changes the sprite at once instead of at the next Step.
    ShowFrame();
}

const std::string& Animator::CurrentState() const {
    return ctrl_ && state_ >= 0 ? ctrl_->states[state_].name : kNone;
}

const std::string& Animator::CurrentFrame() const {
    if (!ctrl_ || state_ < 0 || frame_ < 0) return kNone;
    return Frame(state_, frame_);
}

const std::string& Animator::Frame(int state, int index) const {
    return frames_.empty() ? ctrl_->states[state].frames[index] : frames_[state][index];
}

float Animator::StateTime() const {
    Sync();
    return static_cast<float>(time_);
}

float Animator::NormalizedTime() const {
    Sync();
    if (!ctrl_ || state_ < 0) return 0;
    float length = ctrl_->states[state_].Length();
    // A clip without length counts as finished after its first Advance, so an exit time of 1 still
    // holds it for one step.
    if (length <= 0) return fresh_ ? 0.f : 1.f;
    // Not wrapped for loops: two and a half rounds give 2.5, so an exit time above 1 waits through
    // several.
    return static_cast<float>(time_ / length);
}

int Animator::AddClipEndListener(std::function<void(const std::string& state)> listener) {
    // The end of a clip matters to QuietUntil once there is a listener, so a wait worked out
    // earlier may be too long.
    Touch();
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Animator::RemoveClipEndListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

// The new state is in place before the old one's exit events run, so their handlers already see
// it. fresh_ tells Advance that time 0 has not been passed yet.
void Animator::Enter(int state, bool raiseExit) {
    int old = state_;
    state_ = state;
    time_ = 0;
    fresh_ = true;
    frame_ = -1;
    if (!raiseExit || old < 0 || old == state) return;
    for (const Ctrl::Event& e : ctrl_->states[old].events) {
        if (e.at != Ctrl::Event::At::Exit) continue;
        // If a handler switched the object off or moved on to another state, the remaining exit
        // events are dropped.
        if (!Raise(e) || state_ != state) return;
    }
}

bool Animator::Holds(const Ctrl::Condition& c) const {
    const Value& v = values_[c.parameter];
    using Op = Ctrl::Condition::Op;
    switch (c.op) {
        case Op::Greater:
            return v.f > c.value;
        case Op::Less:
            return v.f < c.value;
        case Op::GreaterEqual:
            return v.f >= c.value;
        case Op::LessEqual:
            return v.f <= c.value;
        case Op::Equal:
            return v.f == c.value;
        case Op::NotEqual:
            return v.f != c.value;
        case Op::IsTrue:
        // A trigger reads like a true bool here; TryTransition is what uses it up.
        case Op::Triggered:
            return v.b;
        case Op::IsFalse:
            return !v.b;
    }
    return false;
}

bool Animator::TryTransition() {
    auto take = [&](const Ctrl::Transition& t) {
        // Without toSelf, a transition from any state would keep restarting the state it leads to
        // while its conditions hold.
        if (t.from == -1 && t.to == state_ && !t.toSelf) return false;
        if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) return false;
        for (const Ctrl::Condition& c : t.conditions)
            if (!Holds(c)) return false;
        // Triggers are cleared once all conditions have held, so a refused transition does not use
        // them up. It happens before Enter because an exit event may set the same trigger again,
        // and that new request must survive.
        for (const Ctrl::Condition& c : t.conditions)
            if (c.op == Ctrl::Condition::Op::Triggered) values_[c.parameter].b = false;
        Enter(t.to, true);
        return true;
    };
    // Transitions from any state come first, then the current state's, in file order.
    if (static_cast<size_t>(state_) < ctrl_->candidates.size()) {
        // The list belongs to the state being left, so the search ends with the first transition
        // taken.
        for (int i : ctrl_->candidates[static_cast<size_t>(state_)])
            if (take(ctrl_->transitions[static_cast<size_t>(i)])) return true;
        return false;
    }
    // Finds the same order by scanning, for a controller whose candidates were not filled in.
    for (int pass = 0; pass < 2; ++pass)
        for (const Ctrl::Transition& t : ctrl_->transitions)
            if ((pass == 0 ? t.from == -1 : t.from == state_) && take(t)) return true;
    return false;
}

void Animator::Step(float dt) {
    if (!enabled || !Controller() || state_ < 0) return;
    // The skin is a plain field that can change between steps, so the names built from it are
    // compared here.
    if (ctrl_->usesSkin && skinned_ != skin) BuildFrames();
    TryTransition();
    // Exit events raised by the transition may have deactivated the object.
    if (!Object()->ActiveInHierarchy() || state_ < 0) return;
    // state_ is read after the transition, so a newly entered state advances at its own speed in
    // this same step.
    Advance(dt * speed * ctrl_->states[state_].speed);
    if (Object()->ActiveInHierarchy()) ShowFrame();
}

void Animator::Advance(float dt) {
    // Kept to notice a handler that changes state; st belongs to this state and not to the new
    // one.
    const int s = state_;
    const Ctrl::State& st = ctrl_->states[s];
    // The interval checked is open at its start, so a fresh clip begins just below 0 or an event
    // at time 0 would be missed.
    double prev = fresh_ ? -1e-6 : time_;
    // A negative speed holds the clip still and does not rewind it.
    double now = static_cast<double>(time_) + std::max(0.f, dt);
    // Stored before the events are raised: a handler that enters another state sets time_ to 0,
    // and writing afterwards would overwrite that.
    time_ = now;
    fresh_ = false;
    double length = st.Length();
    // Events passed in the same step are raised in list order, not sorted by time.
    for (const Ctrl::Event& e : st.events) {
        if (e.at == Ctrl::Event::At::Exit) continue;
        double at = e.at == Ctrl::Event::At::End ? length : e.time;
        if (!Crossed(prev, now, at, length, st.loop)) continue;
        if (!Raise(e) || state_ != s) return;
    }
    if (!listeners_.empty() && Crossed(prev, now, length, length, st.loop)) {
        // A copy, because a listener may add or remove listeners while it runs.
        auto listeners = listeners_;
        for (auto& [id, fn] : listeners) {
            fn(st.name);
            if (!Object()->ActiveInHierarchy() || state_ != s) return;
        }
    }
}

// Carries out one event; false means that this object is no longer active and the caller must
// stop. A missing target is warned about and does not stop the rest.
bool Animator::Raise(const Ctrl::Event& e) {
    SceneObject* self = Object();
    using Action = Ctrl::Event::Action;
    if (e.action == Action::Call) {
        // An operation can add or remove components, so the loop walks a list of references and
        // looks each one up again before using it.
        std::vector<Ref<Component>> targets;
        for (auto& c : self->Components()) targets.emplace_back(c.get());
        bool any = false;
        for (auto& ref : targets) {
            Component* c = ref.Get();
            const OpInfo* op = c && c->Type() ? c->Type()->FindOp(e.target) : nullptr;
            if (!op) continue;
            any = true;
            // Every component that has the operation gets the call, not just the first.
            op->call(*c, e.arg.Get());
        }
        if (!any)
            WarnOnce("animator on '" + self->Path() + "': no component has the operation '" + e.target + "'");
        return self->ActiveInHierarchy();
    }
    SceneObject* child = nullptr;
    // "." is the object itself, "#2" asks Child for number 2, and other text is searched for with
    // Find.
    if (e.target == ".")
        child = self;
    else if (e.target.size() > 1 && e.target[0] == '#')
        child = self->Child(static_cast<size_t>(std::atoi(e.target.c_str() + 1)));
    else
        child = self->Find(e.target);
    if (!child) {
        WarnOnce("animator on '" + self->Path() + "': no child '" + e.target + "'");
        return true;
    }
    if (e.action == Action::Deactivate || e.action == Action::Activate) {
        child->SetActive(e.action == Action::Activate);
        // The target may be this object or a parent of it, so activity is checked afresh.
        return self->ActiveInHierarchy();
    }
    // With no type named, all the target's components that have an "enabled" field are switched. A
    // named type includes the types derived from it.
    const TypeInfo* only = e.component.empty() ? nullptr : Registry::Get().Find(e.component);
    if (!e.component.empty() && !only) {
        WarnOnce("animator on '" + self->Path() + "': no component type '" + e.component + "'");
        return true;
    }
    LoadReport report;
    LoadContext ctx(GetWorld(), "animator", report);
    Json value = e.action == Action::Enable;
    std::vector<Ref<Component>> targets;
    for (auto& c : child->Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->Type() || (only && !c->Type()->IsA(only))) continue;
        if (const FieldInfo* f = c->Type()->FindField("enabled")) {
            std::string error;
            // The field is written through reflection and not through SetEnabled here, so another
            // animator, which may be waiting, is woken first.
            if (auto* a = dynamic_cast<Animator*>(c); a && a != this) a->Touch();
            f->set(*c, value, ctx, error);
        }
    }
    return self->ActiveInHierarchy();
}

void Animator::ShowFrame() {
    if (!ctrl_ || state_ < 0) return;
    const Ctrl::State& st = ctrl_->states[state_];
    if (st.frames.empty()) return;
    const double at = time_ * st.fps;
    // Most steps stay inside the frame on show: nothing to work out then.
    if (frame_ >= 0 && at >= shownFrom_ && at < shownFrom_ + 1) return;
    // Counts frames since the clip began, without wrapping. At 10 fps and 0.37 s it is 3; with
    // three frames a loop shows 3 % 3 = 0, while a clip that plays once stays on frame 2.
    shownFrom_ = std::floor(at);
    int n = static_cast<int>(st.frames.size());
    int i = static_cast<int>(shownFrom_);
    i = st.loop ? i % n : std::min(i, n - 1);
    if (i < 0) i = 0;
    if (i == frame_) return;
    frame_ = i;
    const std::string& name = Frame(state_, i);
    // The view is looked up once and again if the remembered one is gone.
    SpriteView* view = view_.Get();
    if (!view) view_ = view = Object()->Get<SpriteView>();
    if (view && view->sprite.name != name) view->sprite.name = name;
}

namespace {
// The first point at or after which `at` (looping every `length`) is crossed
// again by a clip now at `now`.
double NextPoint(double now, double at, double length, bool loop) {
    // The result is later than now, never equal, which matches Crossed: a point exactly at now has
    // already been raised.
    if (!loop || length <= 0) return at > now ? at : kNever;
    if (now < at) return at;
    // With now 2.3, at 0.2 and length 1, two full rounds lie behind, so the next point is 0.2 + 3
    // = 3.2.
    return at + (std::floor((now - at) / length) + 1) * length;
}
}  // namespace

// Gives the earliest clip time at which a step would have something to do, on the scale of time_
// and before any speed is applied. time_ itself means a step is due now, and kNever that only an
// outside change can matter. Whatever Step learns to react to must be considered here too, or a
// waiting animator would miss it.
double Animator::QuietUntil() const {
    if (!enabled || !ctrl_ || state_ < 0) return kNever;
    // A fresh clip still has its events at time 0 to raise, and a missing frame or changed skin
    // needs showing.
    if (fresh_ || frame_ < 0 || (ctrl_->usesSkin && skinned_ != skin)) return time_;
    const Ctrl::State& st = ctrl_->states[state_];
    double until = kNever;
    // A transition whose conditions hold waits at most for its exit time.
    auto holds = [&](const Ctrl::Transition& t) {
        if (t.from == -1 && t.to == state_ && !t.toSelf) return false;
        for (const Ctrl::Condition& c : t.conditions)
            if (!Holds(c)) return false;
        return true;
    };
    auto consider = [&](const Ctrl::Transition& t) {
        // A condition that fails now can turn true only through a parameter write, and WriteValue
        // wakes the animator for that.
        if (!holds(t)) return;
        if (t.exitTime < 0 || NormalizedTime() >= t.exitTime) {
            until = time_;
            return;
        }
        // Turns the normalised exit time into clip time: 0.5 of a 1.2 s clip is 0.6.
        until = std::min(until, static_cast<double>(t.exitTime) * st.Length());
    };
    if (static_cast<size_t>(state_) < ctrl_->candidates.size()) {
        for (int i : ctrl_->candidates[static_cast<size_t>(state_)])
            consider(ctrl_->transitions[static_cast<size_t>(i)]);
    } else {
        for (const Ctrl::Transition& t : ctrl_->transitions)
            if (t.from == -1 || t.from == state_) consider(t);
    }
    if (until <= time_) return time_;
    const double length = st.Length();
    for (const Ctrl::Event& e : st.events) {
        // Exit events have no time of their own; Enter raises them.
        if (e.at == Ctrl::Event::At::Exit) continue;
        until = std::min(until,
                         NextPoint(time_, e.at == Ctrl::Event::At::End ? length : e.time, length, st.loop));
    }
    if (!listeners_.empty()) until = std::min(until, NextPoint(time_, length, length, st.loop));
    const int n = static_cast<int>(st.frames.size());
    // The picture no longer changes in a loop of one frame, or once a clip that plays once has
    // reached its last.
    const bool frameStays = n == 0 || (st.loop ? n == 1 : frame_ >= n - 1);
    // At 10 fps with shownFrom_ at 3, the next frame is due at 0.4 s.
    if (!frameStays && st.fps > 0) until = std::min(until, (shownFrom_ + 1) / st.fps);
    return until;
}

}  // namespace engine
