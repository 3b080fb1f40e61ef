#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

// Hides the on-screen buttons while the player uses the keyboard or a pad
// and shows them again at the next touch or click. The HUD's counters are
// not in the list and stay.
class TouchButtonsAutoHide : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> buttons;

    void OnFrame() override;
    void Show(bool visible);
    bool Shown() const { return shown_; }

private:
    bool shown_ = true;
    std::vector<engine::Ref<engine::Image>> hidden_;
};

}  // namespace game
