#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace game {

// Spins the object about its vertical axis at 100 degrees a second; the
// stored angle keeps growing.
class Rotate : public engine::Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;
    void Turn(float seconds);

private:
    engine::Vec3 angle;
};

}  // namespace game
