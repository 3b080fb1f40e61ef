/*
 * Registers Image as a Component and exposes its four fields.
 */
#include "engine/ui/Image.h"

namespace engine {

HILT_REGISTER(Image, Component) {
    t.HILT_FIELD(sprite).HILT_FIELD(color).HILT_FIELD(preserveAspect).HILT_FIELD(enabled);
}

}  // namespace engine
