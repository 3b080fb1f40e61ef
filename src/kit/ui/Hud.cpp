/*
 * Shows the game manager's points and switches the time splash and pause objects on or off.
 * Nothing here follows the points by itself, so RefreshPoints has to be called after they change.
 */
#include "kit/ui/Hud.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "kit/managers/GameManager.h"

namespace kit {

void Hud::OnStart() {
    if (resetGameManagerAtStart)
        if (GameManager* gm = GameManager::Instance(GetWorld())) gm->Reset();
    // Comes after the optional reset, so the text starts from the reset points.
    RefreshPoints();
}

void Hud::RefreshPoints() {
    engine::Text* text = pointsText.Get();
    if (!text) return;
    GameManager* gm = GameManager::InstanceIfAny(GetWorld());
    // Without a manager the text reads 0.
    text->text = std::to_string(gm ? gm->points : 0);
}

void Hud::SetTimeSplash(bool shown) {
    if (engine::SceneObject* o = timeSplash.Get()) o->SetActive(shown);
}

void Hud::SetPause(bool paused) {
    if (engine::SceneObject* o = pauseScreen.Get()) o->SetActive(paused);
}

HILT_REGISTER(Hud, engine::Behaviour) {
    t.HILT_FIELD(pointsText)
        .HILT_FIELD(timeSplash)
        .HILT_FIELD(pauseScreen)
        .HILT_FIELD(resetGameManagerAtStart)
        .HILT_OP(RefreshPoints)
        .HILT_OP(SetTimeSplash)
        .HILT_OP(SetPause);
}

}  // namespace kit
