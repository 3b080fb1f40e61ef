#include "game/player/ButtonControl.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(ButtonControl, Behaviour) {
    t.Field("name", &ButtonControl::name).Op("OnClick", &ButtonControl::OnClick);
}

}  // namespace game
