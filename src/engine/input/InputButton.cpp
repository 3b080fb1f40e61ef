/*
 * Converts button values to text names and back through one table indexed by the enum's integer
 * value, so table and enum must keep the same order.
 */
#include "engine/input/InputButton.h"

namespace engine {

namespace {
const char* const kNames[kInputButtonCount] = {"left",  "right", "jump",  "attack",
                                               "throw", "knife", "pause", "back"};
}

const char* InputButtonName(InputButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kInputButtonCount ? kNames[i] : "";
}

// Matching is case-sensitive, and an unknown name leaves out untouched.
bool InputButtonFromName(const std::string& name, InputButton& out) {
    for (int i = 0; i < kInputButtonCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<InputButton>(i);
            return true;
        }
    return false;
}

}  // namespace engine
