/*
 * Fits a ring object around a target's canvas rectangle, and shows it only while the target is
 * active and the last input came from keys or a pad.
 */
#include "kit/ui/FocusRing.h"

#include "engine/input/InputModule.h"
#include "engine/ui/UiRect.h"

namespace kit {

void ShowFocusRing(engine::World& world, engine::SceneObject& ring, engine::SceneObject* target,
                   float margin) {
    const engine::InputModule* input = world.GetModule<engine::InputModule>();
    const bool show = target && target->ActiveInHierarchy() && input &&
                      input->LastDevice() == engine::InputModule::Device::KeysOrPad;
    // Set only on a change, so a caller may run this every frame.
    if (ring.ActiveSelf() != show) ring.SetActive(show);
    if (!show) return;
    auto* r = ring.Get<engine::UiRect>();
    auto* tr = target->Get<engine::UiRect>();
    auto* pr = ring.Parent() ? ring.Parent()->Get<engine::UiRect>() : nullptr;
    if (!r || !tr) return;
    const engine::UiRect::Rect at = tr->CanvasRect();
    const engine::UiRect::Rect in = pr ? pr->CanvasRect() : engine::UiRect::Rect{};
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    // Canvas positions become offsets from the parent's corner: a target at x 100 in a parent at
    // 20 with margin 4 gives 76, and its width of 50 grows to 58.
    r->anchoredPosition = {at.x - in.x - margin, at.y - in.y - margin};
    r->sizeDelta = {at.w + 2 * margin, at.h + 2 * margin};
}

}  // namespace kit
