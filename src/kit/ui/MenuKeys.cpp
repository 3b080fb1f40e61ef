/*
 * Folds keyboard, d-pad and stick input into one set of menu flags, so menu code need not ask each
 * device. One reading reports this frame's new presses, the other what is down now.
 */
#include "kit/ui/MenuKeys.h"

#include "engine/input/Input.h"

namespace kit {

using engine::Input;
using engine::Key;
using engine::PadButton;

MenuKeys MenuKeys::Pressed() {
    auto key = [](Key k) { return Input::GetKeyDown(k); };
    auto pad = [](PadButton b) { return Input::GetPadButtonDown(b); };
    MenuKeys m;
    m.up = key(Key::Up) || pad(PadButton::DpadUp) || pad(PadButton::StickUp);
    m.down = key(Key::Down) || pad(PadButton::DpadDown) || pad(PadButton::StickDown);
    m.left = key(Key::Left) || pad(PadButton::DpadLeft) || pad(PadButton::StickLeft);
    m.right = key(Key::Right) || pad(PadButton::DpadRight) || pad(PadButton::StickRight);
    // UiNavigator takes only the directions from here. It asks for the accept and back keys
    // itself, so that it can leave out one that already presses an on-screen button.
    m.accept = key(Key::Enter) || key(Key::Space) || pad(PadButton::A);
    m.back = key(Key::Escape) || pad(PadButton::B) || pad(PadButton::Back);
    return m;
}

// Fills the directions only; accept and back keep whatever MenuKeys starts them with.
MenuKeys MenuKeys::Held() {
    auto key = [](Key k) { return Input::GetKey(k); };
    auto pad = [](PadButton b) { return Input::GetPadButton(b); };
    MenuKeys m;
    m.up = key(Key::Up) || pad(PadButton::DpadUp) || pad(PadButton::StickUp);
    m.down = key(Key::Down) || pad(PadButton::DpadDown) || pad(PadButton::StickDown);
    m.left = key(Key::Left) || pad(PadButton::DpadLeft) || pad(PadButton::StickLeft);
    m.right = key(Key::Right) || pad(PadButton::DpadRight) || pad(PadButton::StickRight);
    return m;
}

}  // namespace kit
