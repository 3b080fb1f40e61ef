#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/InputSources.h"
#include "engine/input/InputState.h"
#include "engine/input/InputUiTarget.h"

union SDL_Event;

namespace engine {

class Prefs;
class SdlInput;

// Step 1 of the frame: applies what the devices did since the last frame and
// the input script's events that are due, then Input answers from the result.
//
// Keys and pad buttons press the actions bound to them (InputBindings, from
// the project). A pressed action presses the on-screen element whose
// UiRect::inputButton is its name with a finger of its own at its centre, the
// path a real finger takes; with no such element an action with an axis
// drives that axis instead, so a hero is never moved twice by one key and a
// replayed press moves it as the original did. An action stays pressed until
// every source holding it (each key, pad button, the stick, the script) has
// let go. Mouse (finger 0) and touches (1..) go to the UI as they are.
class InputModule : public WorldModule {
public:
    InputModule();  // with the project's actions
    explicit InputModule(InputBindings actions);
    ~InputModule() override;

    static InputModule* Get();  // the current world's, or null

    const InputBindings& Bindings() const { return bindings_; }
    // Goes up each time the bindings are replaced, so what shows them can tell.
    int BindingsVersion() const { return bindingsVersion_; }
    // Before the first frame: replaces the actions, and with them what is held.
    void SetBindings(InputBindings actions);
    // The player's rebindings kept in `prefs` (InputBindings::ApplyStored); a
    // stored binding that does not read is logged and the default kept.
    void ApplyStoredBindings(const Prefs& prefs);

    // SDL is polled when a window exists (video initialised) unless switched off.
    void SetPollSdl(bool poll) { pollSdl_ = poll; }
    void SetUiTarget(InputUiTarget target) { ui_ = std::move(target); }
    // Sees every SDL event this module polls (window events for other modules).
    void SetSdlEventHook(std::function<void(const SDL_Event&)> hook) { sdlHook_ = std::move(hook); }

    void SetScript(InputScript script) { player_.SetScript(std::move(script)); }
    // Loads a script; false with one message naming the file and the event.
    bool LoadScript(const std::string& path, std::string& error);
    bool ScriptFinished() const { return player_.Finished(); }
    bool HasScript() const { return player_.HasScript(); }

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
    void QueuePadStickY(float y);  // positive down
    void QueuePadLost();
    // How many times the pad last played with was pulled out.
    uint64_t PadsLost() const { return padsLost_; }

    // What the player last pressed with (device input only; scripts leave it).
    enum class Device { None, Touch, KeysOrPad };
    Device LastDevice() const { return lastDevice_; }

    const InputState& State() const { return state_; }
    bool ActionHeld(ActionId id) const { return state_.ActionHeld(id); }

    void OnInput() override;
    void OnSceneUnloading() override;

private:
    friend class SdlInput;
    // One action's press: who holds it and what it pressed.
    struct Press {
        InputSourceSet holders;
        bool onScreen = false;  // its element is held by the action's finger at `point`
        Vec2 point;
        bool toAxis = false;
    };

    void HandleDevice(const DeviceEvent& e);
    void Fire(const InputScript::Event& e);
    void KeyInput(Key k, bool down, bool fromDevice);
    void PadInput(PadButton b, bool down);
    void PressAction(ActionId a, InputSource source, bool fromDevice);
    void ReleaseAction(ActionId a, InputSource source, bool fromDevice);
    void FingerDown(int finger, Vec2 p, bool fromDevice);
    void FingerMove(int finger, Vec2 p, bool fromDevice);
    void FingerUp(int finger, Vec2 p, bool fromDevice);
    void Tap(int finger, Vec2 p);
    void Record(InputScript::Kind kind, Vec2 p = {}, int finger = 0, ActionId a = kNoAction,
                Key k = Key::Escape);
    void Stick(int axis, float value);
    void BroadcastFocus(bool focused);
    void UpdateAxis(const std::string& axis);

    InputBindings bindings_;
    InputState state_;
    Device lastDevice_ = Device::None;
    InputUiTarget ui_;
    bool pollSdl_ = true;
    std::unique_ptr<SdlInput> sdl_;
    std::function<void(const SDL_Event&)> sdlHook_;
    std::vector<DeviceEvent> queued_;
    int seenSceneLoads_ = -1;
    int bindingsVersion_ = 0;
    InputScriptPlayer player_;
    std::vector<Key> scriptKeysToRelease_;
    std::unique_ptr<InputRecorder> recorder_;
    std::vector<Press> presses_;  // by ActionId
    int stickSide_[2] = {0, 0};   // x, y
    uint64_t padsLost_ = 0;
    std::vector<ActionId> warned_;
};

}  // namespace engine
