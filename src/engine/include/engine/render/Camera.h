#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

// An orthographic view centred on its object, world y up. The first active
// camera of the scene is the one drawn.
class Camera : public Component {
public:
    float orthographicSize = 5.5f;  // half the view height, world units
    // The least width the view shows, world units (0: none): a narrow window
    // shows more height rather than less width.
    float minWidth = 0;
    Color background{0.35f, 0.6f, 0.85f, 1};
    bool enabled = true;

    // The camera in use in the current world, or null.
    static Camera* Main();
    // The enabled camera of that world made first, or null.
    static Camera* First(const World& world);

    // Half the view's width and height in world units, for the canvas shape.
    Vec2 HalfExtents() const;
    // Half the height shown for a view of that shape: orthographicSize, or
    // more where minWidth asks for it.
    float HalfHeightFor(float width, float height) const;
    // World point to canvas coordinates (top-left origin, y down) and back.
    Vec2 WorldToCanvas(Vec2 world) const;
    Vec2 CanvasToWorld(Vec2 canvas) const;

    void OnActivation(bool active) override { DrawList::Update(this, DrawKind::Camera, drawSlot, active); }
    DrawSlot drawSlot;
};

}  // namespace engine
