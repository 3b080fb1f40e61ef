#pragma once
#include <string>

namespace engine {

// The virtual buttons: each presses the on-screen element whose
// UiRect::inputButton carries its name.
enum class InputButton { Left, Right, Jump, Attack, Throw, Knife, Pause, Back, Count };

constexpr int kInputButtonCount = static_cast<int>(InputButton::Count);
// The finger a virtual button presses with: one per button, from 100 up.
constexpr int kButtonFingerBase = 100;
// The finger of scripted taps.
constexpr int kTapFinger = 99;

const char* InputButtonName(InputButton b);
bool InputButtonFromName(const std::string& name, InputButton& out);

}  // namespace engine
