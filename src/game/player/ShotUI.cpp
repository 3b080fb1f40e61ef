#include "game/player/ShotUI.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerControler.h"

namespace game {

HILT_REGISTER(ShotUI, Behaviour) {
    t.Op("OnPress", &ShotUI::OnPress);
}

void ShotUI::OnPress(bool pressed) {
    if (!pressed) return;
    if (PlayerControler* p = PlayerControler::Instance()) p->ShotBullet();
}

}  // namespace game
