/*
 * Hides the pictures of the touch buttons once keys or a pad are in use and brings them back on a
 * touch. OnFrame asks for the last device each frame, and Show acts only when the answer changes.
 */
#include "game/ui/TouchButtonsAutoHide.h"

#include "engine/data/Reflect.h"
#include "engine/input/InputModule.h"

namespace game {

HILT_REGISTER(TouchButtonsAutoHide, engine::Behaviour) {
    t.HILT_FIELD(buttons);
}

void TouchButtonsAutoHide::OnFrame() {
    engine::InputModule* input = engine::InputModule::Get();
    if (!input) return;
    auto device = input->LastDevice();
    // Any other device leaves the buttons as they are.
    if (device == engine::InputModule::Device::KeysOrPad)
        Show(false);
    else if (device == engine::InputModule::Device::Touch)
        Show(true);
}

namespace {
void CollectShown(engine::SceneObject* o, std::vector<engine::Ref<engine::Image>>& out) {
    if (!o) return;
    // Images already disabled are left out, so showing the buttons again doesn't switch those on.
    if (engine::Image* img = o->Get<engine::Image>(); img && img->enabled) out.emplace_back(img);
    for (engine::SceneObject* c : o->Children()) CollectShown(c, out);
}
}  // namespace

// Only the pictures go: the buttons keep their rects, so keys and pads still
// press them and a touch on one still lands.
void TouchButtonsAutoHide::Show(bool visible) {
    if (visible == shown_) return;
    shown_ = visible;
    if (!visible) {
        hidden_.clear();
        for (const engine::Ref<engine::SceneObject>& b : buttons) CollectShown(b.Get(), hidden_);
        for (const engine::Ref<engine::Image>& img : hidden_) img->enabled = false;
    } else {
        // An image may have been destroyed since it was hidden, so each is checked; when hiding,
        // the list has only just been collected.
        for (const engine::Ref<engine::Image>& img : hidden_)
            if (img) img->enabled = true;
        hidden_.clear();
    }
}

}  // namespace game
