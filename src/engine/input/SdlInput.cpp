/*
 * Drains SDL's event queue and turns what it finds into DeviceEvents for the InputModule. Poll
 * passes each event to the module's hook, if set, and then to Handle, which maps keys through
 * KeyOf, pad buttons through PadOf and positions through ToCanvas before calling HandleDevice. The
 * mouse's left button acts as finger 0, and touches get numbers from 1 up, kept in fingers_ from
 * touch down to touch up. Open controllers are held in pads_, and lastPad_ remembers the one used
 * last.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <utility>

#include "engine/app/AppServices.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {

// SDL's scancodes of the engine's keys, by Key.
const std::array<SDL_Scancode, kKeyCount>& Scancodes() {
    // Built once, on the first call. The loops below add offsets to Key values, so Key must keep
    // its letters, digits and function keys in unbroken runs.
    static const std::array<SDL_Scancode, kKeyCount> table = [] {
        std::array<SDL_Scancode, kKeyCount> codes{};
        for (int i = 0; i < 26; ++i) codes[static_cast<int>(Key::A) + i] = SDL_Scancode(SDL_SCANCODE_A + i);
        // SDL puts 0 after 9, not before 1, so it is set apart from the loop. For i = 3 the loop
        // stores SDL_SCANCODE_1 + 2, which is SDL_SCANCODE_3.
        codes[static_cast<int>(Key::Num0)] = SDL_SCANCODE_0;
        for (int i = 1; i <= 9; ++i)
            codes[static_cast<int>(Key::Num0) + i] = SDL_Scancode(SDL_SCANCODE_1 + i - 1);
        for (int i = 0; i < 12; ++i) codes[static_cast<int>(Key::F1) + i] = SDL_Scancode(SDL_SCANCODE_F1 + i);
        const std::pair<Key, SDL_Scancode> named[] = {{Key::Left, SDL_SCANCODE_LEFT},
                                                      {Key::Right, SDL_SCANCODE_RIGHT},
                                                      {Key::Up, SDL_SCANCODE_UP},
                                                      {Key::Down, SDL_SCANCODE_DOWN},
                                                      {Key::Space, SDL_SCANCODE_SPACE},
                                                      {Key::Enter, SDL_SCANCODE_RETURN},
                                                      {Key::Escape, SDL_SCANCODE_ESCAPE},
                                                      {Key::Backspace, SDL_SCANCODE_BACKSPACE},
                                                      {Key::Tab, SDL_SCANCODE_TAB},
                                                      {Key::LeftShift, SDL_SCANCODE_LSHIFT},
                                                      {Key::RightShift, SDL_SCANCODE_RSHIFT},
                                                      {Key::LeftCtrl, SDL_SCANCODE_LCTRL},
                                                      {Key::RightCtrl, SDL_SCANCODE_RCTRL},
                                                      {Key::LeftAlt, SDL_SCANCODE_LALT},
                                                      {Key::RightAlt, SDL_SCANCODE_RALT}};
        for (const auto& [key, code] : named) codes[static_cast<int>(key)] = code;
        return codes;
    }();
    return table;
}

bool KeyOf(SDL_Scancode code, Key& out) {
    // A phone's back button and the keypad's enter count as their keyboard twins.
    if (code == SDL_SCANCODE_AC_BACK) code = SDL_SCANCODE_ESCAPE;
    if (code == SDL_SCANCODE_KP_ENTER) code = SDL_SCANCODE_RETURN;
    const auto& codes = Scancodes();
    for (int i = 0; i < kKeyCount; ++i)
        if (codes[i] == code) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

// PadButton lists SDL's controller buttons first, in SDL's order.
static_assert(static_cast<int>(PadButton::A) == SDL_CONTROLLER_BUTTON_A &&
              static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK &&
              static_cast<int>(PadButton::RightShoulder) == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER &&
              static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

bool PadOf(Uint8 button, PadButton& out) {
    // Buttons SDL numbers after the d-pad, such as paddles, are dropped: the asserts above tie the
    // two enums together just up to DpadRight.
    if (button > SDL_CONTROLLER_BUTTON_DPAD_RIGHT) return false;
    out = static_cast<PadButton>(button);
    return true;
}

// Window points (or, for touches, 0..1 of the window) to canvas coordinates.
Vec2 ToCanvas(Uint32 windowId, float x, float y, bool normalised) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) window = SDL_GetMouseFocus();
    int ww = 0, wh = 0, pw = 0, ph = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr) SDL_GetRendererOutputSize(r, &pw, &ph);
    // With no renderer, or no size from it, the output is taken to be as large as the window,
    // which makes the scale below 1.
    if (pw <= 0 || ph <= 0) pw = ww, ph = wh;
    if (normalised) x *= static_cast<float>(ww), y *= static_cast<float>(wh);
    // From window points to output pixels. In a window 800 points wide with 1600 pixels of output,
    // a touch at 0.25 becomes 200 and then 400, the same as a mouse at 200. The test keeps a zero
    // size out of the division.
    if (ww > 0 && wh > 0)
        x *= static_cast<float>(pw) / static_cast<float>(ww),
            y *= static_cast<float>(ph) / static_cast<float>(wh);
    return UiScreen::PixelToCanvas({x, y});
}
}  // namespace

SdlInput::~SdlInput() {
    // The pads are closed while the subsystem still runs, and it is shut down only if Poll started
    // it here.
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (startedPads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Poll(InputModule& module) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!started_) {
        started_ = true;
        // Starting the subsystem makes SDL queue an added event for each controller already
        // plugged in, so Handle opens those as well. A failed start is not tried again, since
        // started_ is already set.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            startedPads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (module.sdlHook_) module.sdlHook_(e);
        Handle(e, module);
    }
}

// Maps SDL's device and id pair, whose values may be large, to a small number. The result is -1 if
// the touch is unknown and create is false.
int SdlInput::FingerFor(int64_t device, int64_t id, bool create) {
    for (const TouchFinger& f : fingers_)
        if (f.device == device && f.id == id) return f.finger;
    if (!create) return -1;
    int finger = 1;  // the lowest number not in use, so fingers stay small
    // With 1 and 3 in use, 1 is taken and 2 is free; the break then leaves before ++finger runs,
    // so 2 is returned.
    for (bool taken = true; taken; ++finger) {
        taken = false;
        for (const TouchFinger& f : fingers_) taken = taken || f.finger == finger;
        if (!taken) break;
    }
    fingers_.push_back({device, id, finger});
    return finger;
}

void SdlInput::ReleaseFinger(int finger) {
    for (auto it = fingers_.begin(); it != fingers_.end(); ++it)
        if (it->finger == finger) {
            fingers_.erase(it);
            return;
        }
}

void SdlInput::Handle(const SDL_Event& e, InputModule& m) {
    using Kind = DeviceEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            AppServices::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            // A held key sends repeated SDL_KEYDOWN events; dropping them leaves one press and one
            // release.
            if (!e.key.repeat && KeyOf(e.key.keysym.scancode, k))
                m.HandleDevice({Kind::Key, static_cast<int>(k), e.type == SDL_KEYDOWN});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also makes mouse events out of touches; without this test a touch could arrive
            // twice, as finger 0 and under its own number.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = ToCanvas(e.button.windowID, static_cast<float>(e.button.x),
                                  static_cast<float>(e.button.y), false);
                m.HandleDevice({down ? Kind::FingerDown : Kind::FingerUp, 0, down, p});
            } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                m.HandleDevice({Kind::Mouse, e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down});
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = ToCanvas(e.motion.windowID, static_cast<float>(e.motion.x),
                              static_cast<float>(e.motion.y), false);
            m.HandleDevice({m.State().FingerHeld(0) ? Kind::FingerMove : Kind::Hover, 0, true, p});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = ToCanvas(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
            int finger = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A move or lift whose touch down was not seen has no number and is skipped.
            if (finger < 0) break;
            if (e.type == SDL_FINGERDOWN)
                m.HandleDevice({Kind::FingerDown, finger, true, p});
            else if (e.type == SDL_FINGERMOTION)
                m.HandleDevice({Kind::FingerMove, finger, true, p});
            else {
                m.HandleDevice({Kind::FingerUp, finger, false, p});
                ReleaseFinger(finger);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // which is a device index here but an instance id in the other controller events, so
            // the removal below compares instance ids.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads_.begin(); it != pads_.end(); ++it)
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads_.erase(it);
                    break;
                }
            // A pulled controller lets go of everything it held.
            for (int b = 0; b < kPadButtonCount; ++b) m.HandleDevice({Kind::Pad, b, false});
            m.HandleDevice({Kind::Stick, 0, false, {}, 0});
            m.HandleDevice({Kind::Stick, 1, false, {}, 0});
            // Unplugging a pad other than the last one used sends no PadLost.
            if (e.cdevice.which == lastPad_) {
                lastPad_ = -1;
                m.HandleDevice({Kind::PadLost});
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton p;
            // Set before PadOf, so a button the engine does not map still marks this pad as the
            // one in use.
            lastPad_ = e.cbutton.which;
            if (PadOf(e.cbutton.button, p))
                m.HandleDevice({Kind::Pad, static_cast<int>(p), e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const float v = static_cast<float>(e.caxis.value) / 32767.f;
                // Past half way counts as using the pad, so a resting stick's drift does not
                // change lastPad_; the value itself is passed on either way.
                if (std::abs(v) > 0.5f) lastPad_ = e.caxis.which;
                m.HandleDevice(
                    {Kind::Stick, e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1, false, {}, v});
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                m.HandleDevice({Kind::Focus, 0, e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED});
            break;
        default:
            break;
    }
}

}  // namespace engine
