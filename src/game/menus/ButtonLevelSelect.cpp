/*
 * Loads a level from a button, either the one named in LevelName or the active scene again, and
 * after each request rolls for a popup ad.
 */
#include "game/menus/ButtonLevelSelect.h"

#include "engine/app/Random.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Scenes.h"
#include "game/ads/TambaManager.h"
#include "kit/events/GameEvent.h"
#include "kit/level/LevelManager.h"
#include "kit/loading/LoadingScreen.h"

namespace game {

void ButtonLevelSelect::GoToLevel() {
    // Without a level manager nothing is loaded, yet the roll below still happens.
    if (kit::LevelManager* lm = kit::LevelManager::InstanceIfAny()) lm->GotoLevel(LevelName);
    MaybeShowInterstitial();
}

void ButtonLevelSelect::RestartLevel() {
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::UnPause);
    kit::LoadingScreen::LoadScene(engine::Scenes::Get().ActiveName());
    MaybeShowInterstitial();
}

void ButtonLevelSelect::MaybeShowInterstitial() {
    // The roll is taken from the session's generator before the ad manager is looked up, so it
    // uses up a number even when there is none.
    if (GetWorld().GetSessionRandom().Range(0, 2) != 1) return;
    if (TambaManager* ads = TambaManager::instance.Get()) ads->ShowPopupInGame([] {});
}

HILT_REGISTER(ButtonLevelSelect, engine::Behaviour) {
    t.HILT_FIELD(LevelName).HILT_OP(GoToLevel).HILT_OP(RestartLevel);
}

}  // namespace game
