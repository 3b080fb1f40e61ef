#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputDevice.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "kit/ui/FocusSearch.h"

namespace kit {

class UiFocusScope;

// Keys and pads for the screen's buttons: arrows, d-pad and stick move a
// highlight to the nearest button that way in the topmost open UiFocusScope
// (or on the whole canvas when none is open, unless `needsDialog`);
// left and right step a focused Slider instead;
// Enter/Space/pad A click it through the same path a finger takes;
// Escape/pad B/Back press the scope's `back`. A key or pad button whose own
// action already presses an on-screen button here is left to it, so nothing
// is pressed twice. The highlight shows only while keys or pads are in use.
// A dialog takes presses only once it has been open for kSettleSeconds.
class UiNavigator : public engine::Behaviour {
public:
    static constexpr int kFinger = 98;  // the UI finger its clicks use
    // Presses and backs wait this long (real time) after a dialog comes to the
    // top, so a jump mashed as the hero falls does not answer the dialog.
    static constexpr double kSettleSeconds = 0.4;

    engine::Ref<engine::SceneObject> highlight;  // a UI element under a canvas, drawn around the focus
    engine::Ref<engine::SceneObject> first;      // the canvas's first focus when no dialog is open
    bool needsDialog = false;                    // rest while no dialog is open (play, the map's own cursor)
    float margin = 8;

    engine::SceneObject* Focused() const { return focus_.Get(); }
    bool Active() const { return active_; }
    void Move(FocusSearch::Direction d);
    void Click();
    void Back();

    void OnFrame() override;

private:
    struct Target {
        engine::SceneObject* object;
        engine::Vec2 centre;
        engine::Vec2 half;  // half its size
    };
    UiFocusScope* TopScope() const;
    std::vector<Target> Targets() const;
    void Refocus(const std::vector<Target>& targets);
    void PlaceHighlight();
    bool PressesAButton(const std::vector<engine::ActionId>& actions) const;
    bool KeyTaken(engine::Key k) const;
    bool PadTaken(engine::PadButton b) const;

    engine::Ref<engine::SceneObject> focus_;
    engine::Ref<engine::SceneObject> canvasFocus_;
    engine::Ref<engine::SceneObject> scope_;  // the region of the last frame; empty for the canvas
    bool active_ = false;
    double changedAt_ = -1e9;
};

}  // namespace kit
