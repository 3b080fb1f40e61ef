#include "engine/ui/Text.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(Text, Component) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("align", &Text::align)
        .Field("bold", &Text::bold)
        .Field("shadow", &Text::shadow)
        .Field("enabled", &Text::enabled)
        .Op("SetText", &Text::SetText);
}

}  // namespace engine
