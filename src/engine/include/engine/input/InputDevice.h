#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// The keys the engine knows, by the names scripts and bindings use
// ("A", "Space", "Escape", "F1", "Num1"). Names compare without case.
// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down, Space, Enter, Escape, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on
constexpr int kKeyCount = static_cast<int>(Key::Count);

// A game controller's buttons in SDL's order, then the left stick pushed
// past its threshold to either side, which binds like a button.
// clang-format off
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, StickLeft, StickRight, StickUp, StickDown,
    Count
};
// clang-format on
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

const char* KeyName(Key k);
bool KeyFromName(const std::string& name, Key& out);
const char* PadButtonName(PadButton b);
bool PadButtonFromName(const std::string& name, PadButton& out);

// The finger an action's on-screen press uses: one per action, from 100 up.
constexpr int kButtonFingerBase = 100;
// The finger of scripted taps.
constexpr int kTapFinger = 99;

// What a device did, as the input module applies it at the next input step.
// Positions are canvas coordinates.
struct DeviceEvent {
    // PadLost: the pad last played with was pulled out.
    enum class Kind { Key, FingerDown, FingerMove, FingerUp, Hover, Mouse, Pad, Stick, Focus, PadLost } kind;
    int code = 0;  // the Key, finger, mouse button (1 right, 2 middle), PadButton or stick axis (0 x, 1 y)
    bool down = false;
    Vec2 point;
    float value = 0;  // the stick, -1..1 (y positive down)
    DeviceEvent(Kind k, int c = 0, bool d = false, Vec2 p = {}, float v = 0)
        : kind(k), code(c), down(d), point(p), value(v) {}
};

}  // namespace engine
