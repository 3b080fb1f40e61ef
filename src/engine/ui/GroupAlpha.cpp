/*
 * Registers GroupAlpha's two fields and its SetAlpha operation for reflection.
 */
#include "engine/ui/GroupAlpha.h"

#include "engine/data/Reflect.h"

namespace engine {

HILT_REGISTER(GroupAlpha, Component) {
    t.HILT_FIELD(alpha).HILT_FIELD(blocksRaycasts).HILT_OP(SetAlpha);
}

}  // namespace engine
