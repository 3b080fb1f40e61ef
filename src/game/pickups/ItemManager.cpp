/*
 * Ends the magnet: frame time is added up while MargnetItem::isHit is set, and the flag is cleared
 * at kMagnetSeconds.
 */
#include "game/pickups/ItemManager.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "game/pickups/MargnetItem.h"

namespace game {

HILT_REGISTER(ItemManager, engine::Behaviour) {
    t.HILT_FIELD(time);
}

void ItemManager::OnFrame() {
    if (!MargnetItem::isHit) return;
    time += engine::Time::DeltaTime();
    if (time >= kMagnetSeconds) {
        MargnetItem::isHit = false;
        // Back to zero, so the next magnet gets its full time.
        time = 0;
    }
}

}  // namespace game
