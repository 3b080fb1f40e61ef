#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/app/AppServices.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {
using Pad = InputModule::PadButton;

bool KeyOf(SDL_Scancode code, Key& out) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            out = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            out = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            out = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            out = Key::Down;
            return true;
        case SDL_SCANCODE_A:
            out = Key::A;
            return true;
        case SDL_SCANCODE_D:
            out = Key::D;
            return true;
        case SDL_SCANCODE_W:
            out = Key::W;
            return true;
        case SDL_SCANCODE_S:
            out = Key::S;
            return true;
        case SDL_SCANCODE_SPACE:
            out = Key::Space;
            return true;
        case SDL_SCANCODE_J:
            out = Key::J;
            return true;
        case SDL_SCANCODE_K:
            out = Key::K;
            return true;
        case SDL_SCANCODE_L:
            out = Key::L;
            return true;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            out = Key::Escape;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            out = Key::Enter;
            return true;
        case SDL_SCANCODE_P:
            out = Key::P;
            return true;
        case SDL_SCANCODE_BACKSPACE:
            out = Key::Backspace;
            return true;
        default:
            return false;
    }
}

bool PadOf(Uint8 button, Pad& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            out = Pad::A;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = Pad::B;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = Pad::X;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = Pad::Y;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = Pad::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = Pad::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = Pad::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = Pad::DpadRight;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = Pad::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = Pad::DpadDown;
            return true;
        default:
            return false;
    }
}

// Window points (or, for touches, 0..1 of the window) to canvas coordinates.
Vec2 ToCanvas(Uint32 windowId, float x, float y, bool normalised) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) window = SDL_GetMouseFocus();
    int ww = 0, wh = 0, pw = 0, ph = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr) SDL_GetRendererOutputSize(r, &pw, &ph);
    if (pw <= 0 || ph <= 0) pw = ww, ph = wh;
    if (normalised) x *= static_cast<float>(ww), y *= static_cast<float>(wh);
    if (ww > 0 && wh > 0)
        x *= static_cast<float>(pw) / static_cast<float>(ww),
            y *= static_cast<float>(ph) / static_cast<float>(wh);
    return UiScreen::PixelToCanvas({x, y});
}
}  // namespace

SdlInput::~SdlInput() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (startedPads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Poll(InputModule& module) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!started_) {
        started_ = true;
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            startedPads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (module.sdlHook_) module.sdlHook_(e);
        Handle(e, module);
    }
}

int SdlInput::FingerFor(int64_t device, int64_t id, bool create) {
    for (const TouchFinger& f : fingers_)
        if (f.device == device && f.id == id) return f.finger;
    if (!create) return -1;
    int finger = 1;  // the lowest number not in use, so fingers stay small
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
    using Kind = InputModule::DeviceEvent::Kind;
    switch (e.type) {
        case SDL_QUIT:
            AppServices::Quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            if (!e.key.repeat && KeyOf(e.key.keysym.scancode, k))
                m.HandleDevice({Kind::Key, static_cast<int>(k), e.type == SDL_KEYDOWN});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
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
            for (int b = 0; b < static_cast<int>(Pad::Count); ++b) m.HandleDevice({Kind::Pad, b, false});
            m.HandleDevice({Kind::Stick, 0, false, {}, 0});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad p;
            if (PadOf(e.cbutton.button, p))
                m.HandleDevice({Kind::Pad, static_cast<int>(p), e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                m.HandleDevice({Kind::Stick, 0, false, {}, static_cast<float>(e.caxis.value) / 32767.f});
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
