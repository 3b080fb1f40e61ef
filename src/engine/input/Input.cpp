#include "engine/input/Input.h"

#include <cctype>

#include "engine/input/InputModule.h"

namespace engine {

namespace {
const char* const kKeyNames[InputState::kKeys] = {"Left",   "Right", "Up",    "Down",     "A", "D",
                                                  "W",      "S",     "Space", "J",        "K", "L",
                                                  "Escape", "Enter", "P",     "Backspace"};

const InputState* State() {
    InputModule* m = InputModule::Get();
    return m ? &m->State() : nullptr;
}

bool SameText(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}
}  // namespace

float Input::GetAxis(const std::string& name) {
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(const std::string& name) {
    const InputState* s = State();
    return s && name == "Horizontal" ? s->Horizontal() : 0.f;
}

bool Input::GetKey(Key k) {
    const InputState* s = State();
    return s && s->KeyHeld(k);
}
bool Input::GetKeyDown(Key k) {
    const InputState* s = State();
    return s && s->KeyDown(k);
}
bool Input::GetKeyUp(Key k) {
    const InputState* s = State();
    return s && s->KeyUp(k);
}

bool Input::GetMouseButton(int button) {
    const InputState* s = State();
    return s && s->MouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    const InputState* s = State();
    return s && s->MouseDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputState* s = State();
    return s && s->MouseUp(button);
}

Vec2 Input::MousePosition() {
    const InputState* s = State();
    return s ? s->Pointer() : Vec2{};
}

int Input::TouchCount() {
    const InputState* s = State();
    return s ? static_cast<int>(s->Touches().size()) : 0;
}

Input::Touch Input::GetTouch(int index) {
    const InputState* s = State();
    if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return {};
    return s->Touches()[index];
}

const char* Input::KeyName(Key k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < InputState::kKeys ? kKeyNames[i] : "";
}

bool Input::KeyFromName(const std::string& name, Key& out) {
    for (int i = 0; i < InputState::kKeys; ++i)
        if (SameText(name, kKeyNames[i])) {
            out = static_cast<Key>(i);
            return true;
        }
    return false;
}

}  // namespace engine
