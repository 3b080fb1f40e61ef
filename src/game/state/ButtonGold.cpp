/*
 * Shows the saved coin total in textGold. The label doesn't follow the saved value by itself, so
 * UpdateCoins has to be called after the total changes.
 */
#include "game/state/ButtonGold.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/state/UtilsLocal.h"

namespace game {

HILT_REGISTER(ButtonGold, engine::Behaviour) {
    t.HILT_FIELD(textGold).HILT_OP(UpdateCoins);
}

void ButtonGold::OnStart() {
    UpdateCoins();
}

void ButtonGold::UpdateCoins() {
    if (engine::Text* text = textGold.Get())
        text->SetText(std::to_string(engine::Prefs::Global().GetInt(UtilsLocal::SUM_COINS)));
}

}  // namespace game
