#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Sizes the object's sprite view to cover the main camera's view on any
// window shape, keeping the picture's `aspect`, with room for a camera that
// drifts `parallax` world units per screen pixel from the centre (CameraMove).
class CoverCamera : public engine::Behaviour {
public:
    float aspect = 16.f / 9.f;
    float parallax = 0.01f;

    void OnStart() override { Fit(); }
    void OnFrame() override { Fit(); }
    // Half the view and the screen's pixel size in; the size it gives the sprite out.
    static engine::Vec2 CoverSize(engine::Vec2 halfView, engine::Vec2 screenPixels, float aspect,
                                  float parallax);

private:
    void Fit();
};

}  // namespace game
