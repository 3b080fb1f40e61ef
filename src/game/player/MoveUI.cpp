/*
 * While mHover is set, sends direct to the hero in the physics steps, where PlayerControler notes
 * it as button movement. The hero is looked up once, at the start.
 */
#include "game/player/MoveUI.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerControler.h"
#include "game/state/TAG.h"

namespace game {

HILT_REGISTER(MoveUI, engine::Behaviour) {
    t.HILT_FIELD(direct).HILT_OP(OnPress);
}

void MoveUI::OnStart() {
    if (engine::SceneObject* hero = GetWorld().FindByName(TAG::PLAYER)) player = hero->Get<PlayerControler>();
}

void MoveUI::OnPhysicsStep() {
    if (!mHover) return;
    if (PlayerControler* p = player.Get()) p->UpdateMovementHandlerUI(direct);
}

}  // namespace game
