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
    if (device == engine::InputModule::Device::KeysOrPad)
        Show(false);
    else if (device == engine::InputModule::Device::Touch)
        Show(true);
}

// A scale of 0 empties the buttons' rects, so they neither draw nor catch pointers.
void TouchButtonsAutoHide::Show(bool visible) {
    if (visible == shown_) return;
    shown_ = visible;
    if (!visible) scales_.clear();
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::SceneObject* b = buttons[i].Get();
        if (!visible) {
            scales_.push_back(b ? b->localScale : engine::Vec3{1, 1, 1});
            if (b) b->localScale = {0, 0, 0};
        } else if (b && i < scales_.size()) {
            b->localScale = scales_[i];
        }
    }
}

}  // namespace game
