#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace services {

class LevelIcon;

// Free dragging of a map larger than the screen: a finger or the mouse drags
// the camera over the map, which glides on a little after release and never
// shows past the map's edges. A press that stays within `tapSlop` is a tap
// instead: it activates the icon under it through the map's IconActivation.
class DraggableMap : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> view;  // the camera's object; the main camera when empty
    engine::Vec2 boundsMin{-20, -11};       // the map picture's corners, world units
    engine::Vec2 boundsMax{20, 11};
    float tapSlop = 14;      // canvas pixels a tap may wander
    float glideDamping = 6;  // 1/s: how fast the glide after a drag dies out
    bool dragEnabled = true;

    // Off: no drag, no glide and no taps until switched on again.
    void SetDragEnabled(bool enabled);
    bool Dragging() const { return dragging_; }
    engine::Vec2 GlideVelocity() const { return velocity_; }

    // Where a view of half size `half` centred at `centre` may sit inside the map.
    static engine::Vec2 ClampCentre(engine::Vec2 centre, engine::Vec2 half, engine::Vec2 min,
                                    engine::Vec2 max);
    // The icon under a canvas point, or null.
    LevelIcon* IconAt(engine::Vec2 canvas) const;
    // What a tap on `icon` does: the map's IconActivation, else the package's step.
    void Activate(LevelIcon& icon);
    // Moves the view the least that shows `world` at least `margin` units inside it.
    void BringIntoView(engine::Vec2 world, float margin = 2);

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Camera* ViewCamera() const;
    void MoveView(engine::Vec2 delta);
    void Tap(engine::Vec2 canvas);
    void Release(engine::Vec2 canvas);

    int finger_ = -1;  // the finger driving the drag, -1 for none
    engine::Vec2 pressedAt_, lastAt_;
    engine::Vec2 velocity_;
    engine::Vec2 viewHalf_;  // the view's size last frame: a resize may show past the map's edges
    bool dragging_ = false;
};

}  // namespace services
