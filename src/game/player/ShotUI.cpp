/*
 * Turns the press half of a button event into ShotBullet on the current PlayerControler; a release
 * does nothing.
 */
#include "game/player/ShotUI.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerControler.h"

namespace game {

HILT_REGISTER(ShotUI, engine::Behaviour) {
    t.HILT_OP(OnPress);
}

void ShotUI::OnPress(bool pressed) {
    if (!pressed) return;
    if (PlayerControler* p = PlayerControler::Instance()) p->ShotBullet();
}

}  // namespace game
