#include "game/player/TouchLayoutHandle.h"

#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "game/player/TouchLayout.h"

namespace game {

HILT_REGISTER(TouchLayoutHandle, engine::Behaviour) {}

void TouchLayoutHandle::OnPointerDown(const engine::PointerEvent& e) {
    finger_ = e.finger;
    grab_ = e.position;
}

void TouchLayoutHandle::OnPointerUp(const engine::PointerEvent& e) {
    if (finger_ < 0) return;
    DragTo(e.position);
    Drop();
}

void TouchLayoutHandle::OnFrame() {
    if (finger_ < 0) return;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        engine::Input::Touch t = engine::Input::GetTouch(i);
        if (t.finger != finger_) continue;
        DragTo(t.position);
        if (t.phase == engine::Input::Phase::Ended) Drop();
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
        TouchLayout::StorePlace(Object()->name, r->anchoredPosition);
}

}  // namespace game
