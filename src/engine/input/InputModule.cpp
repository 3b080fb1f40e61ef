/*
 * Turns device events and scripted input into key, finger, action and axis state, and passes
 * finger input on to the UI. Device events wait in a queue until OnInput, which lets go of the
 * keys the script pressed last time, handles the queue, polls SDL if asked to, and then plays the
 * script. Keys and pad buttons lead through the bindings to PressAction and ReleaseAction, which
 * press an on-screen button with a finger of their own or else feed an axis. Both kinds of input
 * share these handlers, and the fromDevice flag keeps the script's input out of the recording.
 */
#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/scene/Scenes.h"

namespace engine {

namespace {
constexpr InputSource kScriptSource{InputSource::Kind::Script, 0};

// A key pressed by the script gets a different source from the same key on the device, so the two
// can be told apart as holders.
InputSource KeySource(Key k, bool fromDevice) {
    return {fromDevice ? InputSource::Kind::Key : InputSource::Kind::ScriptKey, static_cast<int>(k)};
}
}  // namespace

InputModule::InputModule() : InputModule(Project::Get().inputActions) {}

InputModule::InputModule(InputBindings actions) : ui_(InputUiTarget::Ui()) {
    SetBindings(std::move(actions));
    // A group after a wait plays as a run that began there: with nothing of
    // the script's still held (the group before may have been cut mid-press).
    player_.SetOnNewGroup([this] {
        for (ActionId a = 0; a < bindings_.Count(); ++a)
            if (presses_[static_cast<size_t>(a)].holders.Has(kScriptSource))
                ReleaseAction(a, kScriptSource, false);
    });
}

InputModule::~InputModule() = default;

InputModule* InputModule::Get() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<InputModule>() : nullptr;
}

// Action ids are positions in bindings_, so what they index, presses_ and the state's actions, is
// sized anew with it. Clearing warned_ lets the missing-button warning show again for the new ids.
void InputModule::SetBindings(InputBindings actions) {
    bindings_ = std::move(actions);
    ++bindingsVersion_;
    presses_.assign(static_cast<size_t>(bindings_.Count()), Press{});
    state_.SetActionCount(bindings_.Count());
    warned_.clear();
}

void InputModule::ApplyStoredBindings(const Prefs& prefs) {
    // Works on a copy, so the stored changes go in through SetBindings and its resets. Problems
    // are logged and do not stop the result from being installed.
    InputBindings b = bindings_;
    std::vector<std::string> problems;
    b.ApplyStored(prefs, problems);
    for (const std::string& p : problems) Log::Warn(p);
    SetBindings(std::move(b));
}

bool InputModule::LoadScript(const std::string& path, std::string& error) {
    InputScript script;
    // The script is read against the current bindings, as its events carry action ids. On failure
    // the script set before stays.
    if (!InputScript::Load(path, bindings_, script, error)) return false;
    SetScript(std::move(script));
    return true;
}

// A second call returns the same recorder, with what it has recorded so far.
InputRecorder& InputModule::StartRecording() {
    if (!recorder_) recorder_ = std::make_unique<InputRecorder>(bindings_);
    return *recorder_;
}

// The Queue functions only store the event; OnInput handles them in the order they came.
void InputModule::QueueKey(Key k, bool down) {
    queued_.push_back({DeviceEvent::Kind::Key, static_cast<int>(k), down});
}
void InputModule::QueueFingerDown(int finger, Vec2 p) {
    queued_.push_back({DeviceEvent::Kind::FingerDown, finger, true, p});
}
void InputModule::QueueFingerMove(int finger, Vec2 p) {
    queued_.push_back({DeviceEvent::Kind::FingerMove, finger, true, p});
}
void InputModule::QueueFingerUp(int finger, Vec2 p) {
    queued_.push_back({DeviceEvent::Kind::FingerUp, finger, false, p});
}
void InputModule::QueueHover(Vec2 p) {
    queued_.push_back({DeviceEvent::Kind::Hover, 0, false, p});
}
void InputModule::QueueMouseButton(int button, bool down) {
    queued_.push_back({DeviceEvent::Kind::Mouse, button, down});
}
void InputModule::QueuePadButton(PadButton b, bool down) {
    queued_.push_back({DeviceEvent::Kind::Pad, static_cast<int>(b), down});
}
void InputModule::QueuePadStick(float x) {
    queued_.push_back({DeviceEvent::Kind::Stick, 0, false, {}, x});
}
void InputModule::QueuePadStickY(float y) {
    queued_.push_back({DeviceEvent::Kind::Stick, 1, false, {}, y});
}
void InputModule::QueuePadLost() {
    queued_.push_back({DeviceEvent::Kind::PadLost});
}
void InputModule::QueueFocus(bool focused) {
    queued_.push_back({DeviceEvent::Kind::Focus, 0, focused});
}

void InputModule::OnInput() {
    state_.BeginFrame();
    // A scripted key has no release event of its own: Fire notes it here, so it stays held until
    // the next OnInput lets go of it.
    std::vector<Key> release;
    release.swap(scriptKeysToRelease_);
    for (Key k : release) KeyInput(k, false, false);
    // The swap empties the member first, so an event queued by a handler waits for the next
    // OnInput and cannot disturb this loop.
    std::vector<DeviceEvent> queued;
    queued.swap(queued_);
    for (const DeviceEvent& e : queued) HandleDevice(e);
    if (pollSdl_) {
        if (!sdl_) sdl_ = std::make_unique<SdlInput>();
        sdl_->Poll(*this);
    }
    const auto frame = static_cast<int64_t>(Time::FrameCount());
    if (World* world = World::CurrentOrNull()) {
        const Scenes& scenes = world->GetScenes();
        // Compares the load count and not the name, so loading the same scene again also counts as
        // a start. The player is told before Play runs, so the script can react in this same call.
        if (scenes.LoadCount() != seenSceneLoads_) {
            seenSceneLoads_ = scenes.LoadCount();
            player_.SceneStarted(scenes.ActiveName(), Time::RealTime(), Time::UnscaledDeltaTime(), frame);
        }
    }
    player_.Play(
        Time::RealTime(), Time::UnscaledDeltaTime(), frame, [this](const InputScript::Event& e) { Fire(e); },
        [this](const std::string& name) {
            Vec2 centre;
            return ui_.findNamed && ui_.findNamed(name, centre);
        });
}

void InputModule::HandleDevice(const DeviceEvent& e) {
    using K = DeviceEvent::Kind;
    // Decides which kind of device was used last. Releases, hovering and mouse buttons leave it
    // alone, and a stick must pass half way: 0.6 switches to KeysOrPad, 0.4 does not.
    if (e.kind == K::FingerDown)
        lastDevice_ = Device::Touch;
    else if (((e.kind == K::Key || e.kind == K::Pad) && e.down) ||
             (e.kind == K::Stick && std::abs(e.value) > 0.5f))
        lastDevice_ = Device::KeysOrPad;
    switch (e.kind) {
        case K::Key:
            // The code is a plain int in the queue, so its range is checked before it is used as a
            // Key.
            if (e.code >= 0 && e.code < kKeyCount) KeyInput(static_cast<Key>(e.code), e.down, true);
            break;
        case K::FingerDown:
            FingerDown(e.code, e.point, true);
            break;
        case K::FingerMove:
            FingerMove(e.code, e.point, true);
            break;
        case K::FingerUp:
            FingerUp(e.code, e.point, true);
            break;
        case K::Hover:
            state_.SetPointer(e.point);
            Record(InputScript::Kind::Hover, e.point);
            break;
        case K::Mouse:
            state_.SetMouseButton(e.code, e.down);
            break;
        case K::Pad:
            if (e.code >= 0 && e.code < kPadButtonCount) PadInput(static_cast<PadButton>(e.code), e.down);
            break;
        case K::Stick:
            Stick(e.code == 1 ? 1 : 0, e.value);
            break;
        case K::Focus:
            BroadcastFocus(e.down);
            break;
        case K::PadLost:
            ++padsLost_;
            break;
    }
}

void InputModule::Fire(const InputScript::Event& e) {
    using K = InputScript::Kind;
    switch (e.kind) {
        case K::Press:
            PressAction(e.action, kScriptSource, false);
            break;
        case K::Release:
            ReleaseAction(e.action, kScriptSource, false);
            break;
        case K::TapName: {
            Vec2 centre;
            // The centre is looked up when the event fires, so the tap lands where the object is
            // now.
            if (ui_.findNamed && ui_.findNamed(e.name, centre))
                Tap(kTapFinger, centre);
            else
                Log::Warn("input script: no active UI object '", e.name, "' to tap at t=", Time::RealTime());
            break;
        }
        case K::TapPoint:
            Tap(e.finger, e.point);
            break;
        case K::Key:
            KeyInput(e.key, true, false);
            scriptKeysToRelease_.push_back(e.key);
            break;
        case K::Down:
            FingerDown(e.finger, e.point, false);
            break;
        case K::Move:
            FingerMove(e.finger, e.point, false);
            break;
        case K::Up:
            FingerUp(e.finger, e.point, false);
            break;
        case K::Hover:
            state_.SetPointer(e.point);
            break;
        case K::WaitScene:
        case K::WaitShown:
            break;
    }
}

void InputModule::KeyInput(Key k, bool down, bool fromDevice) {
    // Read before SetKey changes it, to tell a new press from a repeat of a key already held.
    bool was = state_.KeyHeld(k);
    InputSource source = KeySource(k, fromDevice);
    state_.SetKey(k, source, down);
    const std::vector<ActionId>& actions = bindings_.ActionsOfKey(k);
    // A bound key is recorded by PressAction as its action, so the key itself is recorded only
    // when it has none.
    if (actions.empty() && fromDevice && down && !was) Record(InputScript::Kind::Key, {}, 0, kNoAction, k);
    for (ActionId a : actions)
        down ? PressAction(a, source, fromDevice) : ReleaseAction(a, source, fromDevice);
}

void InputModule::PadInput(PadButton b, bool down) {
    state_.SetPadButton(b, down);
    // Stick directions arrive here too, as pad buttons, so they can be bound like any other. The
    // source is the button, which lets two buttons hold one action separately.
    InputSource source{InputSource::Kind::Pad, static_cast<int>(b)};
    for (ActionId a : bindings_.ActionsOfPad(b))
        down ? PressAction(a, source, true) : ReleaseAction(a, source, true);
}

void InputModule::PressAction(ActionId a, InputSource source, bool fromDevice) {
    if (a < 0 || a >= bindings_.Count()) return;
    Press& p = presses_[static_cast<size_t>(a)];
    // Everything below runs only if Add accepts the source, as everything in ReleaseAction depends
    // on Remove. The two must undo each other's steps.
    if (!p.holders.Add(source)) return;
    const InputAction& action = bindings_.Action(a);
    state_.SetAction(a, true);
    if (fromDevice) Record(InputScript::Kind::Press, {}, 0, a);
    // The action is itself the source of its held key, so ReleaseAction can take back this hold
    // and not one made by a real key.
    if (action.holdsKey) state_.SetKey(action.heldKey, {InputSource::Kind::Action, a}, true);
    Vec2 centre;
    // An on-screen button takes precedence over the axis. Each action has its own finger id,
    // kButtonFingerBase plus the action id, so several can be held at once. The point is kept for
    // the release.
    if (ui_.findButton && ui_.findButton(action.name, centre)) {
        p.onScreen = true;
        p.point = centre;
        FingerDown(kButtonFingerBase + a, centre, false);
    } else if (!action.axis.empty()) {
        // Set before UpdateAxis, which counts only presses with this flag.
        p.toAxis = true;
        UpdateAxis(action.axis);
    } else if (source == kScriptSource && !action.holdsKey &&
               std::find(warned_.begin(), warned_.end(), a) == warned_.end()) {
        // One warning per action is enough until the bindings are replaced.
        warned_.push_back(a);
        Log::Warn("input script: no on-screen '", action.name, "' button to press at t=", Time::RealTime());
    }
}

void InputModule::ReleaseAction(ActionId a, InputSource source, bool fromDevice) {
    if (a < 0 || a >= bindings_.Count()) return;
    Press& p = presses_[static_cast<size_t>(a)];
    if (!p.holders.Remove(source)) return;
    const InputAction& action = bindings_.Action(a);
    state_.SetAction(a, false);
    if (fromDevice) Record(InputScript::Kind::Release, {}, 0, a);
    if (action.holdsKey) state_.SetKey(action.heldKey, {InputSource::Kind::Action, a}, false);
    // Follows what the press did, not what is on screen now, so a button that has since moved or
    // gone still gets its finger up.
    if (p.onScreen) {
        p.onScreen = false;
        // The finger stays where it went down, as a real one would.
        FingerUp(kButtonFingerBase + a, p.point, false);
    }
    if (p.toAxis) {
        // Cleared first, so the new sum leaves this action out.
        p.toAxis = false;
        UpdateAxis(action.axis);
    }
}

void InputModule::FingerDown(int finger, Vec2 p, bool fromDevice) {
    // The state changes before the UI is told, so a UI handler that reads the input already sees
    // this finger.
    state_.FingerDown(finger, p);
    if (fromDevice) Record(InputScript::Kind::Down, p, finger);
    if (ui_.down) ui_.down(finger, p);
}

void InputModule::FingerMove(int finger, Vec2 p, bool fromDevice) {
    // Ignores a finger that is not down, such as one dropped when its scene was unloaded.
    if (!state_.FingerHeld(finger)) return;
    state_.FingerMove(finger, p);
    if (fromDevice) Record(InputScript::Kind::Move, p, finger);
    if (ui_.move) ui_.move(finger, p);
}

void InputModule::FingerUp(int finger, Vec2 p, bool fromDevice) {
    if (!state_.FingerHeld(finger)) return;
    state_.FingerUp(finger, p);
    if (fromDevice) Record(InputScript::Kind::Up, p, finger);
    if (ui_.up) ui_.up(finger, p);
}

// Down and up come in one call, so the UI gets both without a frame between them.
void InputModule::Tap(int finger, Vec2 p) {
    FingerDown(finger, p, false);
    FingerUp(finger, p, false);
}

void InputModule::Record(InputScript::Kind kind, Vec2 p, int finger, ActionId a, Key k) {
    if (!recorder_) return;
    InputScript::Event e;
    e.kind = kind;
    e.action = a;
    e.key = k;
    e.point = p;
    e.finger = finger;
    // The recorder compares these times for equality when it joins a down and an up into a tap.
    recorder_->Record(std::move(e), Time::RealTime());
}

void InputModule::Stick(int axis, float value) {
    // Hysteresis: a stick resting near the threshold does not chatter.
    int& was = stickSide_[axis];
    int side = was;
    // From rest, 0.6 gives side 1; falling to 0.4 matches no branch and keeps 1; 0.2 gives 0. A
    // jump from 0.6 to -0.6 goes straight to -1.
    if (value > 0.5f)
        side = 1;
    else if (value < -0.5f)
        side = -1;
    else if (std::abs(value) < 0.3f)
        side = 0;
    if (side == was) return;
    const PadButton low = axis == 0 ? PadButton::StickLeft : PadButton::StickUp;
    const PadButton high = axis == 0 ? PadButton::StickRight : PadButton::StickDown;
    // The old direction is released before the new one is pressed, so opposite directions of one
    // stick are not held together.
    if (was != 0) PadInput(was > 0 ? high : low, false);
    was = side;
    if (side != 0) PadInput(side > 0 ? high : low, true);
}

// Adds up the axis afresh from the presses still held, so the order of releases does not matter.
// With actions of 1 and -1 held the sum is 0, and letting go of the second gives 1. Two actions of
// 1 add up to 2, which is clamped to 1.
void InputModule::UpdateAxis(const std::string& axis) {
    float value = 0;
    for (ActionId a = 0; a < bindings_.Count(); ++a) {
        const Press& p = presses_[static_cast<size_t>(a)];
        if (p.toAxis && p.holders.Held() && bindings_.Action(a).axis == axis)
            value += bindings_.Action(a).axisValue;
    }
    state_.SetAxis(axis, std::clamp(value, -1.f, 1.f));
}

void InputModule::BroadcastFocus(bool focused) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    std::vector<Behaviour*> all;
    world->Walk([&](SceneObject* o) {
        o->GetAll(all);
        return true;
    });
    // OnFocus may destroy other behaviours, so the list is held as Refs and each is looked up
    // again just before its call. Objects inactive by then are skipped.
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->Object()->ActiveInHierarchy()) b->OnFocus(focused);
}

void InputModule::OnSceneUnloading() {
    // The outgoing scene's elements lose their fingers; held keys press nothing
    // in the new scene until pressed again.
    if (ui_.cancelAll) ui_.cancelAll();
    // The UI has already let go through cancelAll, so the finger is dropped from the state without
    // another up. Clearing onScreen keeps a later ReleaseAction from sending one into the new
    // scene. The holders stay, as the key or button may still be down.
    for (size_t i = 0; i < presses_.size(); ++i)
        if (presses_[i].onScreen) {
            presses_[i].onScreen = false;
            state_.DropFinger(kButtonFingerBase + static_cast<int>(i));
        }
}

}  // namespace engine
