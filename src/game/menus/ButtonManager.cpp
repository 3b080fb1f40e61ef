#include "game/menus/ButtonManager.h"

#include "engine/app/AppServices.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "game/state/UtilsLocal.h"

namespace game {

// A link never received reads empty; the link service refuses it with a log line.
void ButtonManager::ButtonRate() {
    engine::AppServices::OpenUrl(engine::Prefs::Global().GetString(UtilsLocal::LINKSTORE));
}

void ButtonManager::ButtonFacebook() {
    engine::AppServices::OpenUrl(engine::Project::Get().socialPage);
}

void ButtonManager::ButtonNewGame() {
    engine::AppServices::OpenUrl(engine::Prefs::Global().GetString(UtilsLocal::LINKNEWGAME1));
}

HILT_REGISTER(ButtonManager, engine::Behaviour) {
    t.HILT_OP(ButtonRate).HILT_OP(ButtonFacebook).HILT_OP(ButtonNewGame);
}

}  // namespace game
