#include "game/player/TouchLayoutHandle.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/player/TouchLayout.h"
#include "kit/ui/UiNavigator.h"

namespace game {

HILT_REGISTER(TouchLayoutHandle, engine::Behaviour) {}

namespace {

using engine::Input;
using engine::Key;
using engine::PadButton;

constexpr engine::Color kCarriedTint{1.f, 0.85f, 0.3f, 1.f};

struct Way {
    Key key;
    PadButton dpad, stick;
    engine::Vec2 step;
};
constexpr Way kWays[] = {{Key::Left, PadButton::DpadLeft, PadButton::StickLeft, {-1, 0}},
                         {Key::Right, PadButton::DpadRight, PadButton::StickRight, {1, 0}},
                         {Key::Up, PadButton::DpadUp, PadButton::StickUp, {0, -1}},
                         {Key::Down, PadButton::DpadDown, PadButton::StickDown, {0, 1}}};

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
    if (carried_) PutDown(false);
}

bool TouchLayoutHandle::TakesKeys() const {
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
    for (engine::SceneObject* o = Object(); o && !scope_; o = o->Parent())
        scope_ = o->Get<kit::UiFocusScope>();
    if (kit::UiFocusScope* s = scope_.Get()) scopeHadOwnCursor_ = s->ownCursor, s->ownCursor = true;
    if (auto* img = Object()->Get<engine::Image>()) {
        colour_ = img->color;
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
    auto down = [](Key k) { return Input::GetKeyDown(k); };
    auto pad = [](PadButton b) { return Input::GetPadButtonDown(b); };
    if (down(Key::Enter) || down(Key::Space) || pad(PadButton::A)) return PutDown(true);
    if (down(Key::Escape) || pad(PadButton::B) || pad(PadButton::Back)) return PutDown(false);
    auto* r = Object()->Get<engine::UiRect>();
    if (!r) return;
    engine::Vec2 move{0, 0};
    bool held = false;
    for (const Way& w : kWays) {
        if (down(w.key) || pad(w.dpad) || pad(w.stick)) move = move + w.step * kStep;
        held = held || Input::GetKey(w.key) || Input::GetPadButton(w.dpad) || Input::GetPadButton(w.stick);
    }
    const double now = engine::Time::RealTime();
    if (move.x != 0 || move.y != 0 || !held) heldSince_ = now;
    if (held && now - heldSince_ >= kGlideDelay)
        for (const Way& w : kWays)
            if (Input::GetKey(w.key) || Input::GetPadButton(w.dpad) || Input::GetPadButton(w.stick))
                move = move + w.step * (kGlideSpeed * engine::Time::UnscaledDeltaTime());
    r->anchoredPosition = TouchLayout::KeptInside(*r, r->anchoredPosition + move);
}

}  // namespace game
