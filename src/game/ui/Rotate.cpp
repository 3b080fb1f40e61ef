/*
 * Turns its object steadily about y, starting from the rotation it has at OnStart.
 */
#include "game/ui/Rotate.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace game {

HILT_REGISTER(Rotate, engine::Behaviour) {}

void Rotate::OnStart() {
    angle = Object()->localRotation;
}

void Rotate::OnFrame() {
    Turn(engine::Time::DeltaTime());
}

void Rotate::Turn(float seconds) {
    // Scaled by time, so the frame rate doesn't matter: 0.02 seconds add 2.
    angle.y += 100 * seconds;
    Object()->localRotation = angle;
}

}  // namespace game
