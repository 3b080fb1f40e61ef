/*
 * Registers ButtonControl's name field and its OnClick operation for reflection.
 */
#include "game/player/ButtonControl.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ButtonControl, engine::Behaviour) {
    t.HILT_FIELD(name).HILT_OP(OnClick);
}

}  // namespace game
