/*
 * Keeps a number inside a range and shows it by moving UI anchors. Steps and drags both end in
 * SetValue, which cleans the value, lays out the fill and handle, and then runs the bindings if
 * the value changed. A drag belongs to one finger: it starts at the pointer down, is followed
 * frame by frame, and ends at the up or when the touch is gone.
 */
#include "kit/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"

namespace kit {

HILT_REGISTER(Slider, engine::Behaviour) {
    t.HILT_FIELD(minValue)
        .HILT_FIELD(maxValue)
        .HILT_FIELD(value)
        .HILT_FIELD(wholeNumbers)
        .HILT_FIELD(step)
        .HILT_FIELD(interactable)
        .HILT_FIELD(fill)
        .HILT_FIELD(handle)
        .HILT_FIELD(onValueChanged)
        .HILT_OP(SetValue)
        .HILT_OP(Step);
}

float Slider::Clean(float v) const {
    // The limits may come in either order, but clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Dividing by the signed span makes reversed ranges work: from 10 to 0, a value of 8 gives (8 -
// 10) / -10 = 0.2. An empty range gives 0 instead of dividing by zero.
float Slider::Fraction() const {
    float span = maxValue - minValue;
    return span == 0 ? 0.f : std::clamp((value - minValue) / span, 0.f, 1.f);
}

void Slider::OnCreate() {
    value = Clean(value);
    Layout();
}

void Slider::Layout() {
    float f = Fraction();
    if (engine::SceneObject* o = fill.Get())
        if (auto* r = o->Get<engine::UiRect>()) r->anchorMax.x = f;
    if (engine::SceneObject* o = handle.Get())
        if (auto* r = o->Get<engine::UiRect>()) r->anchorMin.x = r->anchorMax.x = f;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    Layout();
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compared after cleaning, so a step past the end of the range, or one that rounds back to the
    // same number, runs no binding.
    if (value == before) return;
    engine::Json arg = wholeNumbers ? engine::Json(static_cast<int>(value)) : engine::Json(value);
    std::vector<engine::OpBinding> bindings = onValueChanged;  // a binding may destroy this slider
    for (const engine::OpBinding& b : bindings) {
        // Looked up inside the loop, since an earlier binding may have destroyed this target.
        engine::Component* target = b.target.Get();
        if (!target || !b.op) continue;
        // A binding's own argument wins; the new value is passed only when it has none.
        b.op->call(*target, b.arg.IsNull() ? arg : b.arg.Get());
    }
}

void Slider::Step(int direction) {
    if (!interactable || direction == 0) return;
    // A positive direction means towards maxValue, even in a reversed range: from 10 to 0 with
    // step 1, direction 1 takes 5 to 4.
    float sign = (maxValue >= minValue ? 1.f : -1.f) * (direction > 0 ? 1.f : -1.f);
    SetValue(value + sign * std::abs(step));
}

void Slider::DragTo(engine::Vec2 canvas) {
    auto* r = Object()->Get<engine::UiRect>();
    if (!r) return;
    engine::UiRect::Rect track = r->CanvasRect();
    if (track.w <= 0) return;
    float f = std::clamp((canvas.x - track.x) / track.w, 0.f, 1.f);
    SetValue(minValue + f * (maxValue - minValue));
}

void Slider::OnPointerDown(const engine::PointerEvent& e) {
    if (!interactable || !Enabled()) return;
    finger_ = e.finger;
    DragTo(e.position);
}

void Slider::OnPointerUp(const engine::PointerEvent& e) {
    if (e.finger != finger_) return;
    DragTo(e.position);
    finger_ = -1;
}

// Pointer handlers hear only downs and ups, so the drag follows the finger here.
void Slider::OnFrame() {
    if (finger_ < 0) return;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Input::Touch t = engine::Input::GetTouch(i);
        if (t.finger != finger_) continue;
        DragTo(t.position);
        if (t.phase == engine::Input::Phase::Ended) finger_ = -1;
        return;
    }
    finger_ = -1;  // gone without an up (a scene change)
}

}  // namespace kit
