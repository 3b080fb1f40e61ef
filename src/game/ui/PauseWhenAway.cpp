/*
 * Pauses a running level when the window loses focus or a pad is lost. Both paths meet in
 * PauseIfInPlay, which asks LevelInPlay first and then pauses through the DialogButtons on the
 * same object.
 */
#include "game/ui/PauseWhenAway.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputModule.h"
#include "game/player/PlayerControler.h"
#include "game/state/GameManagerCustom.h"
#include "game/ui/DialogButtons.h"
#include "game/ui/DialogManager.h"

namespace game {

HILT_REGISTER(PauseWhenAway, engine::Behaviour) {}

void PauseWhenAway::OnStart() {
    // Pads lost before this point are the starting count, so they cause no pause.
    if (engine::InputModule* input = GetWorld().GetModule<engine::InputModule>())
        padsLost_ = input->PadsLost();
}

void PauseWhenAway::OnFrame() {
    engine::InputModule* input = GetWorld().GetModule<engine::InputModule>();
    if (!input || input->PadsLost() == padsLost_) return;
    // Stored even when no pause follows, or a pad lost in a menu would pause the level later.
    padsLost_ = input->PadsLost();
    PauseIfInPlay();
}

void PauseWhenAway::OnFocus(bool focused) {
    if (!focused) PauseIfInPlay();
}

bool PauseWhenAway::LevelInPlay() const {
    const GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    const PlayerControler* hero = PlayerControler::InstanceIfAny(GetWorld());
    if (!gm || gm->paused || !hero || !hero->TakesOrders()) return false;
    const engine::TimeState& time = GetWorld().GetTime();
    // A stopped or suspended clock means something else already holds the level.
    if (time.timeScale <= 0 || time.suspended) return false;
    // Rare enough (a focus change, a pulled pad) to look for open dialogs.
    for (DialogManager* d : GetWorld().FindAll<DialogManager>())
        if (d->Object()->ActiveInHierarchy()) return false;
    return true;
}

void PauseWhenAway::PauseIfInPlay() {
    if (!LevelInPlay()) return;
    if (DialogButtons* buttons = Object()->Get<DialogButtons>()) buttons->Pause();
}

}  // namespace game
