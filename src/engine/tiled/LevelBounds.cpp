/*
 * Registers a component with two corner fields, min and max, that tells its World whenever it
 * turns active or inactive.
 */
#include "engine/tiled/LevelBounds.h"

#include "engine/core/World.h"

namespace engine {

HILT_REGISTER(LevelBounds, Component) {
    t.HILT_FIELD(min).HILT_FIELD(max);
}

void LevelBounds::OnActivation(bool active) {
    GetWorld().Announce(*this, active);
}

}  // namespace engine
