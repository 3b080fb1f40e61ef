/*
 * Keeps an on/off state, mirrors it in two optional mark objects and tells the bound operations
 * when it changes. Clicks go through SetIsOn, which notifies; SetIsOnWithoutNotify updates only
 * the state and marks.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace engine {

HILT_REGISTER(Toggle, Component) {
    t.HILT_FIELD(isOn)
        .HILT_FIELD(onValueChanged)
        .HILT_FIELD(checkmark)
        .HILT_FIELD(offMark)
        .HILT_FIELD(interactable)
        .HILT_OP(SetIsOn);
}

void Toggle::OnCreate() {
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    // A mark that is the toggle's own object is skipped, since switching it off would deactivate
    // the toggle too.
    if (SceneObject* mark = checkmark.Get(); mark && mark != Object()) mark->SetActive(isOn);
    if (SceneObject* mark = offMark.Get(); mark && mark != Object()) mark->SetActive(!isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    SetIsOnWithoutNotify(on);
    std::vector<OpBinding> bindings = onValueChanged;  // a binding may destroy this toggle
    for (const OpBinding& b : bindings) {
        Component* target = b.target.Get();
        if (!target || !b.op) continue;
        // A binding without a stored argument receives the new state.
        b.op->call(*target, b.arg.IsNull() ? Json(on) : b.arg.Get());
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable) SetIsOn(!isOn);
}

}  // namespace engine
