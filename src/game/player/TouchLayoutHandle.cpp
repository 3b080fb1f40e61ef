/*
 * Lets a touch button be moved in the layout editor, by a finger or by the menu keys. A finger
 * drags from OnPointerDown until it lifts; a press from the UI navigator picks the button up, and
 * Carry then moves it each frame until accept keeps the new place or back restores the old one.
 * Either way the place is stored through TouchLayout with the inset shift taken off, because Apply
 * adds it again.
 */
#include "game/player/TouchLayoutHandle.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/player/TouchLayout.h"
#include "kit/ui/MenuKeys.h"
#include "kit/ui/UiNavigator.h"

namespace game {

HILT_REGISTER(TouchLayoutHandle, engine::Behaviour) {}

namespace {

using engine::Input;

constexpr engine::Color kCarriedTint{1.f, 0.85f, 0.3f, 1.f};

// The way the menu keys point, one unit along each axis they name (y down).
engine::Vec2 Way(const kit::MenuKeys& k) {
    return {static_cast<float>((k.right ? 1 : 0) - (k.left ? 1 : 0)),
            static_cast<float>((k.down ? 1 : 0) - (k.up ? 1 : 0))};
}

}  // namespace

void TouchLayoutHandle::OnPointerDown(const engine::PointerEvent& e) {
    if (e.finger == kit::UiNavigator::kFinger) {
        if (!carried_) PickUp();
        return;
    }
    finger_ = e.finger;
    grab_ = e.position;
}

void TouchLayoutHandle::OnPointerUp(const engine::PointerEvent& e) {
    if (finger_ < 0 || e.finger != finger_) return;
    DragTo(e.position);
    Drop();
}

void TouchLayoutHandle::OnDisabled() {
    finger_ = -1;
    // A carried button goes back to where it was picked up, which also returns the focus scope's
    // cursor setting.
    if (carried_) PutDown(false);
}

bool TouchLayoutHandle::TakesKeys() const {
    // Still true in the frame it was put down, so the back press that ends a carry does not also
    // close the editor when the editor's OnFrame runs later.
    return carried_ || putFrame_ == engine::Time::FrameCount();
}

void TouchLayoutHandle::OnFrame() {
    if (carried_) return Carry();
    if (finger_ < 0) return;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        Input::Touch t = Input::GetTouch(i);
        if (t.finger != finger_) continue;
        DragTo(t.position);
        if (t.phase == Input::Phase::Ended) Drop();
        return;
    }
    Drop();  // gone without an up
}

void TouchLayoutHandle::DragTo(engine::Vec2 canvas) {
    auto* r = Object()->Get<engine::UiRect>();
    if (!r) return;
    // Moves by the finger's travel since the last call, so the button does not jump to centre
    // itself under the finger.
    r->anchoredPosition = r->anchoredPosition + (canvas - grab_);
    grab_ = canvas;
}

void TouchLayoutHandle::Drop() {
    finger_ = -1;
    if (auto* r = Object()->Get<engine::UiRect>())
        TouchLayout::StorePlace(Object()->name, r->anchoredPosition - TouchLayout::InsetShift(*r));
}

void TouchLayoutHandle::PickUp() {
    auto* r = Object()->Get<engine::UiRect>();
    if (!r) return;
    carried_ = true;
    pickFrame_ = engine::Time::FrameCount();
    carriedFrom_ = r->anchoredPosition;
    heldSince_ = engine::Time::RealTime();
    // While it is carried the arrows are its own, not the screen's focus.
    scope_ = nullptr;
    // The nearest focus scope, on the button or a parent, is told it has its own cursor; the old
    // setting is kept for PutDown.
    for (engine::SceneObject* o = Object(); o && !scope_; o = o->Parent())
        scope_ = o->Get<kit::UiFocusScope>();
    if (kit::UiFocusScope* s = scope_.Get()) scopeHadOwnCursor_ = s->ownCursor, s->ownCursor = true;
    if (auto* img = Object()->Get<engine::Image>()) {
        colour_ = img->color;
        // Only the colour changes; alpha stays, since TouchLayout sets it from the opacity.
        img->color = {kCarriedTint.r, kCarriedTint.g, kCarriedTint.b, img->color.a};
    }
}

void TouchLayoutHandle::PutDown(bool keep) {
    carried_ = false;
    putFrame_ = engine::Time::FrameCount();
    if (kit::UiFocusScope* s = scope_.Get()) s->ownCursor = scopeHadOwnCursor_;
    scope_ = nullptr;
    if (auto* img = Object()->Get<engine::Image>())
        img->color = {colour_.r, colour_.g, colour_.b, img->color.a};
    auto* r = Object()->Get<engine::UiRect>();
    if (!r) return;
    if (!keep) r->anchoredPosition = carriedFrom_;
    TouchLayout::StorePlace(Object()->name, r->anchoredPosition - TouchLayout::InsetShift(*r));
}

void TouchLayoutHandle::Carry() {
    if (pickFrame_ == engine::Time::FrameCount()) return;  // the press that picked it up
    const kit::MenuKeys pressed = kit::MenuKeys::Pressed();
    if (pressed.accept) return PutDown(true);
    if (pressed.back) return PutDown(false);
    auto* r = Object()->Get<engine::UiRect>();
    if (!r) return;
    const engine::Vec2 step = Way(pressed), held = Way(kit::MenuKeys::Held());
    const double now = engine::Time::RealTime();
    // A new press, or no key held, restarts the wait. With a delay of 0.3 seconds, a key pressed
    // at 10.0 moves one step at once and glides from 10.3 on.
    if (step.x != 0 || step.y != 0 || (held.x == 0 && held.y == 0)) heldSince_ = now;
    engine::Vec2 move = step * kStep;
    if (now - heldSince_ >= kGlideDelay)
        move = move + held * (kGlideSpeed * engine::Time::UnscaledDeltaTime());
    // Held inside the usable canvas on each move, so keys cannot carry the button off the screen.
    r->anchoredPosition = TouchLayout::KeptInside(*r, r->anchoredPosition + move);
}

}  // namespace game
