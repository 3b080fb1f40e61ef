#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/input/InputButton.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"
#include "engine/input/InputUiTarget.h"

union SDL_Event;

namespace engine {

class SdlInput;

// Step 1 of the frame: applies what the devices did since the last frame and
// the input script's events that are due, then Input answers from the result.
//
// Devices map onto the virtual buttons, which press the on-screen element
// whose UiRect::inputButton matches with a finger of their own at its centre,
// the path a real finger takes:
//   keyboard  arrows/A/D left/right, Space/W/Up jump, J attack, K knife,
//             L throw, P pause, Escape back and pause;
//   gamepad   d-pad and left stick left/right, A jump, X attack, Y knife,
//             B throw, Start pause, Back back.
// "back" also holds the Escape key. A left or right press that finds no
// on-screen button drives the "Horizontal" axis instead, so a hero is never
// moved twice by one key and a replayed press moves it as the original did.
// Mouse (finger 0) and touches (1..) go to the UI as they are.
class InputModule : public WorldModule {
public:
    enum class PadButton { A, B, X, Y, Start, Back, DpadLeft, DpadRight, DpadUp, DpadDown, Count };

    InputModule();
    ~InputModule() override;

    static InputModule* Get();  // the current world's, or null

    // SDL is polled when a window exists (video initialised) unless switched off.
    void SetPollSdl(bool poll) { pollSdl_ = poll; }
    void SetUiTarget(InputUiTarget target) { ui_ = std::move(target); }
    // Sees every SDL event this module polls (window events for other modules).
    void SetSdlEventHook(std::function<void(const SDL_Event&)> hook) { sdlHook_ = std::move(hook); }

    void SetScript(InputScript script);
    // Loads a script; false with one message naming the file and the event.
    bool LoadScript(const std::string& path, std::string& error);
    bool ScriptFinished() const { return nextScript_ >= script_.Events().size(); }
    bool HasScript() const { return !script_.Empty(); }

    InputRecorder& StartRecording();
    InputRecorder* Recorder() { return recorder_.get(); }

    // Device input as SDL delivers it, applied (and recorded) at the next
    // frame's input step. Positions are canvas coordinates.
    void QueueKey(Key k, bool down);
    void QueueFingerDown(int finger, Vec2 canvas);
    void QueueFingerMove(int finger, Vec2 canvas);
    void QueueFingerUp(int finger, Vec2 canvas);
    void QueueHover(Vec2 canvas);
    void QueueMouseButton(int button, bool down);  // 1 right, 2 middle
    void QueuePadButton(PadButton b, bool down);
    void QueuePadStick(float x);  // left stick, -1..1
    void QueueFocus(bool focused);

    const InputState& State() const { return state_; }
    bool ButtonHeld(InputButton b) const { return holders_[Index(b)] != 0; }

    void OnInput() override;
    void OnSceneUnloading() override;

private:
    friend class SdlInput;
    struct DeviceEvent {
        enum class Kind { Key, FingerDown, FingerMove, FingerUp, Hover, Mouse, Pad, Stick, Focus } kind;
        int code = 0;
        bool down = false;
        Vec2 point;
        float value = 0;
        DeviceEvent(Kind k, int c = 0, bool d = false, Vec2 p = {}, float v = 0)
            : kind(k), code(c), down(d), point(p), value(v) {}
    };
    static int Index(InputButton b) { return static_cast<int>(b); }

    void HandleDevice(const DeviceEvent& e);
    void RunScript();
    void Fire(const InputScript::Event& e);
    void KeyInput(Key k, bool down, bool fromDevice);
    void Press(InputButton b, uint64_t source, bool fromDevice);
    void Release(InputButton b, uint64_t source, bool fromDevice);
    void FingerDown(int finger, Vec2 p, bool fromDevice);
    void FingerMove(int finger, Vec2 p, bool fromDevice);
    void FingerUp(int finger, Vec2 p, bool fromDevice);
    void Tap(int finger, Vec2 p);
    void Record(InputScript::Kind kind, InputButton b, Key k, Vec2 p, int finger);
    void Stick(float x);
    void BroadcastFocus(bool focused);
    void UpdateAxis();

    InputState state_;
    InputUiTarget ui_;
    bool pollSdl_ = true;
    std::unique_ptr<SdlInput> sdl_;
    std::function<void(const SDL_Event&)> sdlHook_;
    std::vector<DeviceEvent> queued_;
    InputScript script_;
    std::vector<bool> fired_;
    size_t nextScript_ = 0;
    std::vector<Key> scriptKeysToRelease_;
    std::unique_ptr<InputRecorder> recorder_;
    uint64_t holders_[kInputButtonCount] = {};
    bool uiPressed_[kInputButtonCount] = {};
    Vec2 uiPoint_[kInputButtonCount];
    bool toAxis_[kInputButtonCount] = {};
    int stickSide_ = 0;
    std::vector<std::string> warned_;
};

}  // namespace engine
