/*
 * Makes the button's first child pulse and, on a press, loads the world map and asks the ad
 * manager for a popup.
 */
#include "game/menus/ButtonPlayMenu.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/ads/TambaManager.h"
#include "kit/loading/LoadingScreen.h"

namespace game {

void ButtonPlayMenu::OnStart() {
    const auto& children = Object()->Children();
    if (children.empty()) return;
    // The tween scales the child to 1.1 in half a second and back, leaving the button object's own
    // scale alone.
    engine::Tweens::Get().Scale(children[0], {1.1f, 1.1f, 1.1f}, 0.5f).SetPingPong();
}

void ButtonPlayMenu::LoadScene() {
    kit::LoadingScreen::LoadScene(kWorldMap);
    if (TambaManager* ads = TambaManager::instance.Get()) ads->ShowPopupInGame([] {});
}

HILT_REGISTER(ButtonPlayMenu, engine::Behaviour) {
    t.HILT_OP(LoadScene);
}

}  // namespace game
