/*
 * Registers LevelBounds as a component with min and max reflected.
 */
#include "engine/tiled/LevelBounds.h"

namespace engine {

HILT_REGISTER(LevelBounds, Component) {
    t.HILT_FIELD(min).HILT_FIELD(max);
}

}  // namespace engine
