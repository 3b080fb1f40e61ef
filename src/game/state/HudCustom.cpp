/*
 * Adapts the kit's HUD to this game: the time splash heeds the reduced motion setting, and the
 * points text shows the player's whole purse.
 */
#include "game/state/HudCustom.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/Counter.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/SightSettings.h"
#include "kit/managers/GameManager.h"

namespace game {

HILT_REGISTER(HudCustom, kit::Hud) {}

void HudCustom::SetTimeSplash(bool shown) {
    kit::Hud::SetTimeSplash(shown);
    if (engine::SceneObject* splash = timeSplash.Get())
        if (auto* tint = splash->Get<engine::Image>()) tint->enabled = !SightSettings::ReducedMotion();
}

// Adds the level's running points to the saved coins: 120 saved and 15 collected show as 135.
// Without a game manager the saved coins stand alone.
void HudCustom::RefreshPoints() {
    engine::Text* text = pointsText.Get();
    if (!text) return;
    kit::GameManager* gm = kit::GameManager::InstanceIfAny();
    int32_t total = SaturatingAdd(engine::Prefs::Global().GetInt(UtilsLocal::SUM_COINS), gm ? gm->points : 0);
    text->SetText(std::to_string(total));
}

}  // namespace game
