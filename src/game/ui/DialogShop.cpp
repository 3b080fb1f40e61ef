/*
 * Registers DialogShop and exposes its LoadData operation by name.
 */
#include "game/ui/DialogShop.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(DialogShop, engine::Behaviour) {
    t.HILT_OP(LoadData);
}

}  // namespace game
