#include "engine/input/InputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Who holds a key in InputState.
constexpr uint32_t kKeyboardHolder = 1, kBackHolder = 2, kScriptKeyHolder = 4;

// Who holds a virtual button: a key (bits 0..15), a scripted key (48..63),
// a pad button (16..25), the stick (30) or the script (40).
uint64_t KeyBit(Key k, bool fromDevice) {
    return (fromDevice ? 1ull : 1ull << 48) << static_cast<int>(k);
}
uint64_t PadBit(InputModule::PadButton b) {
    return 1ull << (16 + static_cast<int>(b));
}
constexpr uint64_t kStickBit = 1ull << 30;
constexpr uint64_t kScriptBit = 1ull << 40;

int ButtonsOfKey(Key k, InputButton out[2]) {
    switch (k) {
        case Key::Left:
        case Key::A:
            out[0] = InputButton::Left;
            return 1;
        case Key::Right:
        case Key::D:
            out[0] = InputButton::Right;
            return 1;
        case Key::Space:
        case Key::W:
        case Key::Up:
            out[0] = InputButton::Jump;
            return 1;
        case Key::J:
            out[0] = InputButton::Attack;
            return 1;
        case Key::K:
            out[0] = InputButton::Knife;
            return 1;
        case Key::L:
            out[0] = InputButton::Throw;
            return 1;
        case Key::P:
            out[0] = InputButton::Pause;
            return 1;
        case Key::Escape:
            out[0] = InputButton::Back, out[1] = InputButton::Pause;
            return 2;
        default:
            return 0;
    }
}

bool ButtonOfPad(InputModule::PadButton p, InputButton& out) {
    using P = InputModule::PadButton;
    switch (p) {
        case P::A:
            out = InputButton::Jump;
            return true;
        case P::B:
            out = InputButton::Throw;
            return true;
        case P::X:
            out = InputButton::Attack;
            return true;
        case P::Y:
            out = InputButton::Knife;
            return true;
        case P::Start:
            out = InputButton::Pause;
            return true;
        case P::Back:
            out = InputButton::Back;
            return true;
        case P::DpadLeft:
            out = InputButton::Left;
            return true;
        case P::DpadRight:
            out = InputButton::Right;
            return true;
        default:
            return false;
    }
}
}  // namespace

InputModule::InputModule() : ui_(InputUiTarget::Ui()) {}
InputModule::~InputModule() = default;

InputModule* InputModule::Get() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<InputModule>() : nullptr;
}

void InputModule::SetScript(InputScript script) {
    script_ = std::move(script);
    fired_.assign(script_.Events().size(), false);
    nextScript_ = 0;
}

bool InputModule::LoadScript(const std::string& path, std::string& error) {
    InputScript script;
    if (!InputScript::Load(path, script, error)) return false;
    SetScript(std::move(script));
    return true;
}

InputRecorder& InputModule::StartRecording() {
    if (!recorder_) recorder_ = std::make_unique<InputRecorder>();
    return *recorder_;
}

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
void InputModule::QueueFocus(bool focused) {
    queued_.push_back({DeviceEvent::Kind::Focus, 0, focused});
}

void InputModule::OnInput() {
    state_.BeginFrame();
    std::vector<Key> release;
    release.swap(scriptKeysToRelease_);
    for (Key k : release) KeyInput(k, false, false);
    std::vector<DeviceEvent> queued;
    queued.swap(queued_);
    for (const DeviceEvent& e : queued) HandleDevice(e);
    if (pollSdl_) {
        if (!sdl_) sdl_ = std::make_unique<SdlInput>();
        sdl_->Poll(*this);
    }
    RunScript();
}

void InputModule::HandleDevice(const DeviceEvent& e) {
    using K = DeviceEvent::Kind;
    switch (e.kind) {
        case K::Key:
            KeyInput(static_cast<Key>(e.code), e.down, true);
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
            Record(InputScript::Kind::Hover, InputButton::Left, Key::Escape, e.point, 0);
            break;
        case K::Mouse:
            state_.SetMouseButton(e.code, e.down);
            break;
        case K::Pad: {
            InputButton b;
            if (ButtonOfPad(static_cast<PadButton>(e.code), b)) {
                uint64_t bit = PadBit(static_cast<PadButton>(e.code));
                e.down ? Press(b, bit, true) : Release(b, bit, true);
            }
            break;
        }
        case K::Stick:
            Stick(e.value);
            break;
        case K::Focus:
            BroadcastFocus(e.down);
            break;
    }
}

void InputModule::RunScript() {
    const auto& events = script_.Events();
    if (nextScript_ >= events.size()) return;
    double now = Time::RealTime();
    int64_t frame = static_cast<int64_t>(Time::FrameCount());
    for (size_t i = nextScript_; i < events.size(); ++i) {
        const InputScript::Event& e = events[i];
        if (fired_[i]) continue;
        bool due = e.frame >= 0 ? frame >= e.frame : now + 1e-9 >= e.t;
        if (!due) continue;
        fired_[i] = true;
        Fire(e);
    }
    while (nextScript_ < events.size() && fired_[nextScript_]) ++nextScript_;
}

void InputModule::Fire(const InputScript::Event& e) {
    using K = InputScript::Kind;
    switch (e.kind) {
        case K::Press:
            Press(e.button, kScriptBit, false);
            break;
        case K::Release:
            Release(e.button, kScriptBit, false);
            break;
        case K::TapName: {
            Vec2 centre;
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
    }
}

void InputModule::KeyInput(Key k, bool down, bool fromDevice) {
    if (static_cast<int>(k) < 0 || k >= Key::Count) return;
    bool was = state_.KeyHeld(k);
    state_.SetKey(k, fromDevice ? kKeyboardHolder : kScriptKeyHolder, down);
    InputButton buttons[2];
    int n = ButtonsOfKey(k, buttons);
    if (n == 0 && fromDevice && down && !was) Record(InputScript::Kind::Key, InputButton::Left, k, {}, 0);
    for (int i = 0; i < n; ++i)
        down ? Press(buttons[i], KeyBit(k, fromDevice), fromDevice)
             : Release(buttons[i], KeyBit(k, fromDevice), fromDevice);
}

void InputModule::Press(InputButton b, uint64_t source, bool fromDevice) {
    int i = Index(b);
    bool was = holders_[i] != 0;
    holders_[i] |= source;
    if (was) return;
    if (fromDevice) Record(InputScript::Kind::Press, b, Key::Escape, {}, 0);
    if (b == InputButton::Back) state_.SetKey(Key::Escape, kBackHolder, true);
    Vec2 centre;
    if (ui_.findButton && ui_.findButton(InputButtonName(b), centre)) {
        uiPressed_[i] = true;
        uiPoint_[i] = centre;
        FingerDown(kButtonFingerBase + i, centre, false);
    } else if (b == InputButton::Left || b == InputButton::Right) {
        toAxis_[i] = true;
        UpdateAxis();
    } else if (source == kScriptBit && b != InputButton::Back) {
        std::string name = InputButtonName(b);
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            Log::Warn("input script: no on-screen '", name, "' button to press at t=", Time::RealTime());
        }
    }
}

void InputModule::Release(InputButton b, uint64_t source, bool fromDevice) {
    int i = Index(b);
    bool was = holders_[i] != 0;
    holders_[i] &= ~source;
    if (!was || holders_[i] != 0) return;
    if (fromDevice) Record(InputScript::Kind::Release, b, Key::Escape, {}, 0);
    if (b == InputButton::Back) state_.SetKey(Key::Escape, kBackHolder, false);
    if (uiPressed_[i]) {
        uiPressed_[i] = false;
        // The finger stays where it went down, as a real one would.
        FingerUp(kButtonFingerBase + i, uiPoint_[i], false);
    }
    if (toAxis_[i]) {
        toAxis_[i] = false;
        UpdateAxis();
    }
}

void InputModule::FingerDown(int finger, Vec2 p, bool fromDevice) {
    state_.FingerDown(finger, p);
    if (fromDevice) Record(InputScript::Kind::Down, InputButton::Left, Key::Escape, p, finger);
    if (ui_.down) ui_.down(finger, p);
}

void InputModule::FingerMove(int finger, Vec2 p, bool fromDevice) {
    if (!state_.FingerHeld(finger)) return;
    state_.FingerMove(finger, p);
    if (fromDevice) Record(InputScript::Kind::Move, InputButton::Left, Key::Escape, p, finger);
    if (ui_.move) ui_.move(finger, p);
}

void InputModule::FingerUp(int finger, Vec2 p, bool fromDevice) {
    if (!state_.FingerHeld(finger)) return;
    state_.FingerUp(finger, p);
    if (fromDevice) Record(InputScript::Kind::Up, InputButton::Left, Key::Escape, p, finger);
    if (ui_.up) ui_.up(finger, p);
}

void InputModule::Tap(int finger, Vec2 p) {
    FingerDown(finger, p, false);
    FingerUp(finger, p, false);
}

void InputModule::Record(InputScript::Kind kind, InputButton b, Key k, Vec2 p, int finger) {
    if (!recorder_) return;
    InputScript::Event e;
    e.kind = kind;
    e.button = b;
    e.key = k;
    e.point = p;
    e.finger = finger;
    recorder_->Record(std::move(e), Time::RealTime());
}

void InputModule::Stick(float x) {
    // Hysteresis: a stick resting near the threshold does not chatter.
    int side = stickSide_;
    if (x > 0.5f)
        side = 1;
    else if (x < -0.5f)
        side = -1;
    else if (std::abs(x) < 0.3f)
        side = 0;
    if (side == stickSide_) return;
    if (stickSide_ != 0) Release(stickSide_ > 0 ? InputButton::Right : InputButton::Left, kStickBit, true);
    stickSide_ = side;
    if (side != 0) Press(side > 0 ? InputButton::Right : InputButton::Left, kStickBit, true);
}

void InputModule::UpdateAxis() {
    float h = 0;
    if (toAxis_[Index(InputButton::Right)] && holders_[Index(InputButton::Right)]) h += 1;
    if (toAxis_[Index(InputButton::Left)] && holders_[Index(InputButton::Left)]) h -= 1;
    state_.SetHorizontal(h);
}

void InputModule::BroadcastFocus(bool focused) {
    World* world = World::CurrentOrNull();
    if (!world) return;
    std::vector<Behaviour*> all;
    world->Walk([&](SceneObject* o) {
        o->GetAll(all);
        return true;
    });
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->Object()->ActiveInHierarchy()) b->OnFocus(focused);
}

void InputModule::OnSceneUnloading() {
    // The outgoing scene's elements lose their fingers; held keys press nothing
    // in the new scene until pressed again.
    if (ui_.cancelAll) ui_.cancelAll();
    for (int i = 0; i < kInputButtonCount; ++i)
        if (uiPressed_[i]) {
            uiPressed_[i] = false;
            state_.DropFinger(kButtonFingerBase + i);
        }
}

}  // namespace engine
