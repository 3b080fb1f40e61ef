/*
 * Fills a level's briefing from the save and opens it, then starts that level from the briefing's
 * button. ShowQuest has to run before ButtonStart, because it keeps the number from which the
 * start works out the scene, the profile entry and the stored selection.
 */
#include "game/menus/DialogQuest.h"

#include "engine/data/Reflect.h"
#include "engine/locale/FillIn.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "game/state/LevelKeys.h"
#include "game/state/LevelRecords.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Toast.h"
#include "kit/loading/LoadingScreen.h"
#include "services/levelselect/LevelProfile.h"

namespace game {

void DialogQuest::OnCreate() {
    Instance = this;
}

void DialogQuest::ShowQuest(int l) {
    // The same dialog serves one level after another, so without this a level with fewer stars
    // would still show those of the level before.
    for (auto& star : listStars)
        if (engine::SceneObject* s = star.Get()) s->SetActive(false);
    if (engine::SceneObject* t = levelText.Get())
        if (auto* text = t->Get<engine::Text>())
            text->SetText(engine::FillIn("Level {0}", {std::to_string(l)}));
    const int stars = engine::Prefs::Global().GetInt(LevelKeys::StarKey(l));
    // A stored 2 lights the first two stars of the list. A count larger than the list stops at its
    // end, and zero lights none.
    for (int i = 0; i < stars && i < static_cast<int>(listStars.size()); ++i)
        if (engine::SceneObject* s = listStars[i].Get()) s->SetActive(true);
    if (engine::SceneObject* t = recordText.Get())
        if (auto* text = t->Get<engine::Text>())
            text->SetText(LevelRecords::BriefingLine(LevelRecords::Get(engine::Prefs::Global(), l)));
    // Kept even when the level is not in the build list and only the toast appears.
    level = l;
    // The build list decides which levels are playable: one not in it yet is
    // coming, as its briefing's start would lead nowhere.
    if (engine::Scenes::Exists(LevelKeys::SceneName(l))) {
        if (auto* dialog = Object()->Get<DialogManager>()) dialog->ShowDialog();
    } else if (Toast* toast = Toast::InstanceIfAny()) {
        toast->ShowText(kComingSoon);
    }
}

void DialogQuest::ButtonStart() {
    kit::LoadingScreen::LoadScene(LevelKeys::SceneName(level));
    services::LevelProfile::SetCurrentLevelName(LevelKeys::ProfileEntry(level));
    engine::Prefs::Global().SetInt(UtilsLocal::LEVELSELECT, level);
}

HILT_REGISTER(DialogQuest, engine::Behaviour) {
    t.HILT_FIELD(levelText)
        .HILT_FIELD(listStars)
        .HILT_FIELD(recordText)
        .HILT_OP(ShowQuest)
        .HILT_OP(ButtonStart);
}

}  // namespace game
