/*
 * Turns keys and pad buttons into names and names back into values, through two tables indexed by
 * the enum value. A name is matched without regard to case, and the first match in the table wins.
 */
#include "engine/input/InputDevice.h"

#include <cctype>

namespace engine {

namespace {
// Entry i names the Key whose value is i, so a change to the enum's order needs the same change
// here. An entry left out at the end would be a null pointer, which SameText would read through.
const char* const kKeyNames[kKeyCount] = {
    "A",         "B",          "C",        "D",         "E",       "F",        "G",      "H",         "I",
    "J",         "K",          "L",        "M",         "N",       "O",        "P",      "Q",         "R",
    "S",         "T",          "U",        "V",         "W",       "X",        "Y",      "Z",         "Num0",
    "Num1",      "Num2",       "Num3",     "Num4",      "Num5",    "Num6",     "Num7",   "Num8",      "Num9",
    "Left",      "Right",      "Up",       "Down",      "Space",   "Enter",    "Escape", "Backspace", "Tab",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "F1",     "F2",        "F3",
    "F4",        "F5",         "F6",       "F7",        "F8",      "F9",       "F10",    "F11",       "F12"};

// clang-format off
const char* const kPadNames[kPadButtonCount] = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "StickLeft", "StickRight", "StickUp", "StickDown"};
// clang-format on

bool SameText(const std::string& a, const char* b) {
    size_t i = 0;
    // Stops at the end of the shorter string. The casts matter because tolower is undefined for
    // negative char values.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both strings must end together: "F1" against "F10" stops at 2 with a '0' left over, so it
    // does not match.
    return i == a.size() && !b[i];
}

// N is deduced from the table, so the search covers its full length. When nothing matches, out
// keeps its old value.
template <typename E, int N>
bool FromName(const std::string& name, const char* const (&names)[N], E& out) {
    for (int i = 0; i < N; ++i)
        if (SameText(name, names[i])) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
}  // namespace

const char* KeyName(Key k) {
    int i = static_cast<int>(k);
    // A value cast from outside the enum's range gives "" and not a read past the table.
    return i >= 0 && i < kKeyCount ? kKeyNames[i] : "";
}

bool KeyFromName(const std::string& name, Key& out) {
    return FromName(name, kKeyNames, out);
}

const char* PadButtonName(PadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kPadButtonCount ? kPadNames[i] : "";
}

bool PadButtonFromName(const std::string& name, PadButton& out) {
    return FromName(name, kPadNames, out);
}

}  // namespace engine
