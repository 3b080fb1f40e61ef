/*
 * Turns the press half of a button event into AttackByKnife on the current PlayerControler; a
 * release does nothing.
 */
#include "game/player/AttackUI.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerControler.h"

namespace game {

HILT_REGISTER(AttackUI, engine::Behaviour) {
    t.HILT_OP(OnPress);
}

void AttackUI::OnPress(bool pressed) {
    if (!pressed) return;
    if (PlayerControler* p = PlayerControler::Instance()) p->AttackByKnife();
}

}  // namespace game
