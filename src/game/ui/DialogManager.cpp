/*
 * Opens and closes a dialog together with its shade, and tells the delegate manager false on
 * opening and true on closing. The root is scaled to zero while closed, so that ShowDialog can
 * spring it up from nothing.
 */
#include "game/ui/DialogManager.h"

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "game/state/DelegateManager.h"

namespace game {

HILT_REGISTER(DialogManager, engine::Behaviour) {
    t.HILT_FIELD(shadown).HILT_FIELD(root).HILT_OP(ShowDialog).HILT_OP(ExitDialog);
}

void DialogManager::OnCreate() {
    // This override hides the singleton's own OnCreate, which therefore has to be called by hand.
    kit::Singleton<DialogManager>::OnCreate();
    Object()->localPosition = {0, 0, 0};
    if (engine::SceneObject* r = root.Get()) r->localScale = {0, 0, 0};
}

void DialogManager::OnStart() {
    if (engine::SceneObject* s = shadown.Get()) s->SetActive(false);
    Object()->SetActive(false);
}

void DialogManager::ShowDialog() {
    if (engine::SceneObject* s = shadown.Get()) s->SetActive(true);
    Object()->SetActive(true);
    if (engine::SceneObject* r = root.Get())
        engine::Tweens::Get().Scale(r, {1, 1, 1}, kOpenSeconds).SetEase(engine::Ease::Spring);
    DelegateManager::Instance()->HandleLevelMap(false);
}

void DialogManager::ExitDialog() {
    // Closing has no animation; the zero scale is the starting point of the next opening.
    if (engine::SceneObject* r = root.Get()) r->localScale = {0, 0, 0};
    Object()->SetActive(false);
    if (engine::SceneObject* s = shadown.Get()) s->SetActive(false);
    DelegateManager::Instance()->HandleLevelMap(true);
}

}  // namespace game
