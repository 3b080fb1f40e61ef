#include "engine/ui/Image.h"

namespace engine {

HILT_REGISTER(Image, Component) {
    t.Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("enabled", &Image::enabled);
}

}  // namespace engine
