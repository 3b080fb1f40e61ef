/*
 * Spends a knife and then runs the operations bound in onAccepted, unless the cooldown is still
 * running or the hero takes no orders. The cooldown runs down by frame time in OnFrame and starts
 * full, so a press in the first 0.2 seconds is ignored.
 */
#include "game/player/ButtonShotKnife.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerControler.h"
#include "game/state/GameItemsEvent.h"
#include "game/state/TAG.h"
#include "kit/events/EventBus.h"

namespace game {

HILT_REGISTER(ButtonShotKnife, engine::Behaviour) {
    t.HILT_FIELD(onAccepted).HILT_OP(ShotKnife);
}

void ButtonShotKnife::OnFrame() {
    delayBetweenUses -= engine::Time::DeltaTime();
}

void ButtonShotKnife::ShotKnife() {
    if (delayBetweenUses > 0) return;
    // A dead hero throws nothing, so the press must not spend a knife.
    if (engine::SceneObject* hero = GetWorld().FindByTag(TAG::PLAYER))
        if (const PlayerControler* p = hero->Get<PlayerControler>(); p && !p->TakesOrders()) return;
    // GameManagerCustom adds the -1 to Swords. Both refusals must stay above this line, or a
    // refused press would still cost a knife.
    kit::Raise(GetWorld(), GameItemsEvent(ItemsType::Sword, -1));
    delayBetweenUses = kCooldown;
    for (const engine::OpBinding& b : onAccepted) b.Invoke();
}

}  // namespace game
