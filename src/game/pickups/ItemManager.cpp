#include "game/pickups/ItemManager.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/pickups/MargnetItem.h"

namespace game {

HILT_REGISTER(ItemManager, Behaviour) {
    t.Field("time", &ItemManager::time);
}

void ItemManager::OnFrame() {
    if (!MargnetItem::isHit) return;
    time += engine::Time::DeltaTime();
    if (time >= kMagnetSeconds) {
        MargnetItem::isHit = false;
        time = 0;
    }
}

}  // namespace game
