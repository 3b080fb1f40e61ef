#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandler.h"

namespace kit {

// A value dragged along the element's own rect by a finger or the mouse, or
// stepped by keys and pads through Step. `fill` is stretched from the left
// edge to the value and `handle` sits at it. Every change reaches
// onValueChanged with the new value (whole numbers give an int).
class Slider : public engine::Behaviour, public engine::PointerHandler {
public:
    float minValue = 0;
    float maxValue = 100;
    float value = 0;
    bool wholeNumbers = true;
    float step = 5;  // one key press or pad push
    bool interactable = true;
    engine::Ref<engine::SceneObject> fill;
    engine::Ref<engine::SceneObject> handle;
    std::vector<engine::OpBinding> onValueChanged;

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void Step(int direction);
    bool Dragging() const { return finger_ >= 0; }
    // 0..1 along the track.
    float Fraction() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override { finger_ = -1; }
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    float Clean(float v) const;
    void DragTo(engine::Vec2 canvas);
    void Layout();

    int finger_ = -1;
};

}  // namespace kit
