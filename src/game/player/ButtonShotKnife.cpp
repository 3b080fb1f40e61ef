#include "game/player/ButtonShotKnife.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/state/GameItemsEvent.h"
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
    kit::Raise(GetWorld(), GameItemsEvent(ItemsType::Sword, -1));
    delayBetweenUses = kCooldown;
    for (const engine::OpBinding& b : onAccepted) b.Invoke();
}

}  // namespace game
