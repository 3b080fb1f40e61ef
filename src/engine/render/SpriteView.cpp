/*
 * Registers SpriteView with Component as its base, chaining one HILT_FIELD call for each field it
 * exposes.
 */
#include "engine/render/SpriteView.h"

namespace engine {

HILT_REGISTER(SpriteView, Component) {
    t.HILT_FIELD(sprite)
        .HILT_FIELD(color)
        .HILT_FIELD(flipX)
        .HILT_FIELD(flipY)
        .HILT_FIELD(sortingOrder)
        .HILT_FIELD(enabled)
        .HILT_FIELD(size)
        .HILT_FIELD(pivot);
}

}  // namespace engine
