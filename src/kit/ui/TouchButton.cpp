#include "kit/ui/TouchButton.h"

namespace kit {

namespace {
void InvokeAll(const std::vector<engine::OpBinding>& bindings) {
    // A binding may change the list's owner (a scene load, a disable): work on a copy.
    std::vector<engine::OpBinding> copy = bindings;
    for (const auto& b : copy) b.Invoke();
}
}  // namespace

void TouchButton::OnPointerDown(const engine::PointerEvent&) {
    if (!Enabled()) return;
    ++pressCount_;
    InvokeAll(onPress);
}

void TouchButton::OnPointerUp(const engine::PointerEvent&) {
    if (pressCount_ == 0) return;
    --pressCount_;
    InvokeAll(onRelease);
}

void TouchButton::OnPointerClick(const engine::PointerEvent&) {
    if (Enabled()) InvokeAll(onClick);
}

void TouchButton::OnDisabled() {
    bool held = pressCount_ > 0;
    pressCount_ = 0;
    if (held) InvokeAll(onRelease);
}

HILT_REGISTER(TouchButton, engine::Behaviour) {
    t.HILT_FIELD(onPress).HILT_FIELD(onRelease).HILT_FIELD(onClick).HILT_FIELD(slideGroup);
}

}  // namespace kit
