#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// A gentle parallax: the object sits 1/100 of the pointer's pixel distance
// from the screen centre away from where it started.
class CameraMove : public engine::Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;
    // Pointer and screen size in screen pixels.
    void Follow(engine::Vec2 pointer, int screenWidth, int screenHeight);

private:
    engine::Vec3 startPos;
};

}  // namespace game
