/*
 * Turns the press half of a button event into JumpPlayer on the current PlayerControler; a release
 * does nothing.
 */
#include "game/player/JumpUI.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerControler.h"

namespace game {

HILT_REGISTER(JumpUI, engine::Behaviour) {
    t.HILT_OP(OnPress);
}

void JumpUI::OnPress(bool pressed) {
    if (!pressed) return;
    if (PlayerControler* p = PlayerControler::Instance()) p->JumpPlayer();
}

}  // namespace game
