#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace services {

class LevelIcon;

// The map for a gamepad or the keyboard: "left" and "right" move a highlight
// between the unlocked icons in level order, and "jump" activates the one it
// marks, as a tap would. Sits on the map's object beside its DraggableMap and
// rests while the map does (a dialog is open).
class PadCursor : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> highlight;  // drawn over the marked icon
    float pulse = 0.08f;                         // how much the highlight breathes
    float iconHalfSize = 0.75f;                  // world units; kept clear of the screen's buttons
    static constexpr float kMostMargin = 6.f;

    LevelIcon* Selected() const;
    // Marks the next (+1) or previous (-1) unlocked icon; stays at the ends.
    void Step(int direction);
    void Pick();

    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<LevelIcon*> OpenIcons() const;
    void Select(LevelIcon* icon);
    // Whether a pressable UI element lies over any part of the icon on screen.
    bool Covered(const LevelIcon& icon) const;

    engine::Ref<engine::SceneObject> selected_;
};

}  // namespace services
