/*
 * Turns pointer events into the button's press, release and click bindings, and picks its tint.
 */
#include "engine/ui/Button.h"

namespace engine {

HILT_REGISTER(Button, Component) {
    t.HILT_FIELD(onPress)
        .HILT_FIELD(onRelease)
        .HILT_FIELD(onClick)
        .HILT_FIELD(interactable)
        .HILT_FIELD(pressedTint)
        .HILT_FIELD(disabledTint)
        .HILT_OP(Press);
}

namespace {
// Bindings may destroy this button or load a scene: copy before calling.
void InvokeAll(std::vector<OpBinding> bindings) {
    for (const OpBinding& b : bindings) b.Invoke();
}
}  // namespace

Color Button::Tint() const {
    if (!interactable) return disabledTint;
    return IsPressed() ? pressedTint : Color{1, 1, 1, 1};
}

// Triggers a full tap from code, without touching the finger count.
void Button::Press() {
    if (!interactable) return;
    InvokeAll(onPress);
    InvokeAll(onRelease);
    InvokeAll(onClick);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable) return;
    // With several fingers down, the first fires onPress and the last one lifted fires onRelease.
    if (fingers_++ == 0) InvokeAll(onPress);
}

void Button::OnPointerUp(const PointerEvent&) {
    // Ignores an up without a counted down. interactable isn't tested, so a press begun before
    // disabling still gets its release.
    if (fingers_ == 0) return;
    if (--fingers_ == 0) InvokeAll(onRelease);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable) InvokeAll(onClick);
}

void Button::OnActivation(bool active) {
    if (!active) fingers_ = 0;
}

}  // namespace engine
