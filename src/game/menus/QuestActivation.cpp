/*
 * Turns the activation of a map icon into a briefing: the level number is read from the icon's
 * label and handed to DialogQuest. Locked icons are ignored.
 */
#include "game/menus/QuestActivation.h"

#include <charconv>

#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/menus/DialogQuest.h"
#include "services/levelselect/LevelIcon.h"

namespace game {

void QuestActivation::Activate(services::LevelIcon& icon) {
    if (icon.IsLocked()) return;
    engine::SceneObject* label = icon.numberLabel.Get();
    const engine::Text* text = label ? label->Get<engine::Text>() : nullptr;
    int l = 0;
    // The conditional makes a temporary string, and the const reference keeps it alive while
    // from_chars works on its characters.
    const std::string& shown = text ? text->text : std::string();
    auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), l);
    // The whole label must be the number: "12" passes, while "12a", " 12", an empty label and a
    // value too large for int are refused.
    if (ec != std::errc() || end != shown.data() + shown.size()) {
        engine::Log::Warn("map icon '", icon.Object()->name, "': its number label \"", shown,
                          "\" is not a level number");
        return;
    }
    if (DialogQuest* quest = DialogQuest::Instance.Get()) quest->ShowQuest(l);
}

HILT_REGISTER(QuestActivation, services::IconActivation) {}

}  // namespace game
