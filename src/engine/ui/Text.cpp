/*
 * Registers Text as a Component with the reflection layer, listing its fields and exposing SetText
 * and SetFont as callable operations.
 */
#include "engine/ui/Text.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(Text, Component) {
    t.HILT_FIELD(text)
        .HILT_FIELD(font)
        .HILT_FIELD(fontSize)
        .HILT_FIELD(color)
        .HILT_FIELD(align)
        .HILT_FIELD(bold)
        .HILT_FIELD(shadow)
        .HILT_FIELD(enabled)
        .HILT_FIELD(translate)
        .HILT_OP(SetText)
        .HILT_OP(SetFont);
}

}  // namespace engine
