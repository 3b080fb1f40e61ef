/*
 * Registers Canvas as a Component and exposes its sortingOrder by reflection.
 */
#include "engine/ui/Canvas.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(Canvas, Component) {
    t.HILT_FIELD(sortingOrder);
}

}  // namespace engine
