#include "engine/tiled/LevelBounds.h"

namespace engine {

HILT_REGISTER(LevelBounds, Component) {
    t.Field("min", &LevelBounds::min).Field("max", &LevelBounds::max);
}

}  // namespace engine
