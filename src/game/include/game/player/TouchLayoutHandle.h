#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

// A button on the layout screen that a finger drags; let go, its place is
// stored for the button of the same name.
class TouchLayoutHandle : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnFrame() override;
    void OnDisabled() override { finger_ = -1; }
    bool Dragging() const { return finger_ >= 0; }

private:
    void DragTo(engine::Vec2 canvas);
    void Drop();
    int finger_ = -1;
    engine::Vec2 grab_;
};

}  // namespace game
