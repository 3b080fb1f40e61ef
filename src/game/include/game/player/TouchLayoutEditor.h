#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/player/TouchLayout.h"
#include "kit/ui/Slider.h"

namespace game {

// The touch layout screen, opened from the options: the level's buttons to
// drag (by finger, or picked up and moved by keys and pads), one slider for
// their size and one for their opacity, a reset, and DONE (or Escape / pad B).
class TouchLayoutEditor : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<TouchLayout> layout;  // lays out the buttons shown here
    engine::Ref<kit::Slider> sizeSlider;
    engine::Ref<kit::Slider> opacitySlider;
    engine::Ref<engine::Text> sizeText;
    engine::Ref<engine::Text> opacityText;

    void Open();
    void Close();
    bool IsOpen() const;
    void SetSize(int percent);
    void SetOpacity(int percent);
    void ResetLayout();

    void OnStart() override;
    void OnFrame() override;

private:
    void Refresh();
};

}  // namespace game
