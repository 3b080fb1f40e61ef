#include "game/ui/DialogShop.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(DialogShop, Behaviour) {
    t.Op("LoadData", &DialogShop::LoadData);
}

}  // namespace game
