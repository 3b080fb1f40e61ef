/*
 * Opens and closes a dialog whose shade is made from a template in OnCreate and drawn behind the
 * content. Dialogs share a count of open ones in the preferences: ShowDialog adds one, ExitDialog
 * takes one off, and the level map is released only at zero. Each show therefore needs exactly one
 * exit.
 */
#include "game/ui/DialogShowHide.h"

#include <vector>

#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/state/DelegateManager.h"

namespace game {

HILT_REGISTER(DialogShowHide, engine::Behaviour) {
    t.HILT_OP(ShowDialog).HILT_OP(ExitDialog);
}

namespace {
constexpr float kOpenSeconds = 0.5f;
constexpr float kHideDelay = 0.2f;

// Children are drawn in order, so the earlier children go after the backdrop
// to keep it behind them.
void PutAfter(engine::SceneObject& parent, engine::SceneObject* backdrop) {
    // Collected first, because SetParent changes the child list that this loop walks.
    std::vector<engine::SceneObject*> before;
    for (engine::SceneObject* c : parent.Children()) {
        if (c == backdrop) break;
        before.push_back(c);
    }
    // Each child that is put back lands at the end, so A, B, backdrop becomes backdrop, A, B.
    for (engine::SceneObject* c : before) {
        c->SetParent(nullptr, false);
        c->SetParent(&parent, false);
    }
}
}  // namespace

void DialogShowHide::OnCreate() {
    // The count lives in the preferences, so creating a dialog clears whatever value was stored
    // there.
    engine::Prefs::Global().SetInt(NumberTimeShow, 0);
    engine::SceneObject& self = *Object();
    // Taken before the shade is added, since PutAfter makes the shade the first child.
    content = self.Child(0);
    shadownPrefabs = engine::Resources::LoadTemplate(kShadowResource);
    if (shadownPrefabs) {
        engine::SceneObject* copy = engine::SceneLoader::Instantiate(*shadownPrefabs, {0, 0, 0}, {}, &self);
        if (copy) {
            copy->localScale = {1, 1, 1};
            copy->localPosition = {0, 0, 0};
            shadown = copy;
            PutAfter(self, copy);
        }
    }
    self.localPosition = {0, 0, 0};
    if (!content) content = self.Child(0);
    if (engine::SceneObject* c = content.Get()) c->localScale = {0, 0, 0};
    if (engine::SceneObject* s = shadown.Get()) s->SetActive(false);
}

void DialogShowHide::OnStart() {
    CallLater(&DialogShowHide::SetActive, kHideDelay);
}

void DialogShowHide::SetActive() {
    // A dialog with the pause tag stays active while closed; its zero scale and inactive shade
    // keep it out of sight.
    if (Object()->tag == kPauseTag) return;
    Object()->SetActive(false);
}

void DialogShowHide::ShowDialog() {
    engine::Prefs& prefs = engine::Prefs::Global();
    prefs.SetInt(NumberTimeShow, prefs.GetInt(NumberTimeShow) + 1);
    if (engine::SceneObject* s = shadown.Get()) s->SetActive(true);
    DelegateManager::Instance()->HandleLevelMap(false);
    Object()->SetActive(true);
    if (engine::SceneObject* c = content.Get())
        engine::Tweens::Get().Scale(c, {1, 1, 1}, kOpenSeconds).SetEase(engine::Ease::Spring);
}

void DialogShowHide::ExitDialog() {
    engine::Prefs& prefs = engine::Prefs::Global();
    prefs.SetInt(NumberTimeShow, prefs.GetInt(NumberTimeShow) - 1);
    if (engine::SceneObject* s = shadown.Get()) s->SetActive(false);
    // With two dialogs open, closing one leaves the count at 1 and the map is not released yet.
    if (prefs.GetInt(NumberTimeShow) == 0) DelegateManager::Instance()->HandleLevelMap(true);
    if (Object()->tag != kPauseTag) Object()->SetActive(false);
    // Lets the next ShowDialog grow the content from nothing again.
    if (engine::SceneObject* c = content.Get()) c->localScale = {0, 0, 0};
}

}  // namespace game
