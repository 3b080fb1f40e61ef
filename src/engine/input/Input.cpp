/*
 * Answers game code's questions about input from the InputState of the current InputModule, and
 * keeps nothing of its own. Action buttons and axes read as idle while the world's time is
 * suspended; keys, pad buttons, mouse and touches skip that test and go on reporting. Without a
 * module the answers are false, zero or an empty value.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputModule.h"

namespace engine {

namespace {
// Null when InputModule::Get() gives none, which includes having no current world, so callers test
// it before use.
const InputState* State() {
    InputModule* m = InputModule::Get();
    return m ? &m->State() : nullptr;
}

bool Suspended() {
    const World* w = World::CurrentOrNull();
    return w && w->GetTime().suspended;
}

// The action's id in the current world's table, and its state; none while
// the game is suspended.
const InputState* ActionState(const std::string& action, ActionId& id) {
    // While suspended m is null, which makes id kNoAction, so the return below does not reach
    // through a null m.
    InputModule* m = Suspended() ? nullptr : InputModule::Get();
    id = m ? m->Bindings().Find(action) : kNoAction;
    return id == kNoAction ? nullptr : &m->State();
}
}  // namespace

// No smoothing is applied: the value is the one GetAxisRaw reads.
float Input::GetAxis(const std::string& name) {
    return GetAxisRaw(name);
}

float Input::GetAxisRaw(const std::string& name) {
    const InputState* s = Suspended() ? nullptr : State();
    return s ? s->Axis(name) : 0.f;
}

bool Input::GetButton(const std::string& action) {
    ActionId id;
    const InputState* s = ActionState(action, id);
    return s && s->ActionHeld(id);
}
bool Input::GetButtonDown(const std::string& action) {
    ActionId id;
    const InputState* s = ActionState(action, id);
    return s && s->ActionDown(id);
}
bool Input::GetButtonUp(const std::string& action) {
    ActionId id;
    const InputState* s = ActionState(action, id);
    return s && s->ActionUp(id);
}

bool Input::GetKey(Key k) {
    const InputState* s = State();
    return s && s->KeyHeld(k);
}
bool Input::GetKeyDown(Key k) {
    const InputState* s = State();
    return s && s->KeyDown(k);
}
bool Input::GetPadButton(PadButton b) {
    const InputState* s = State();
    return s && s->PadHeld(b);
}
bool Input::GetPadButtonDown(PadButton b) {
    const InputState* s = State();
    return s && s->PadDown(b);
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
    // With two touches, 0 and 1 are read, while -1 or 2 gives a default Touch instead of reading
    // past the list.
    if (!s || index < 0 || index >= static_cast<int>(s->Touches().size())) return {};
    return s->Touches()[index];
}

}  // namespace engine
