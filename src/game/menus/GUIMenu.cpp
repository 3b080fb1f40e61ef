/*
 * Gives the play button its action, loading the scene named by kWorld.
 */
#include "game/menus/GUIMenu.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Scenes.h"

namespace game {

void GUIMenu::PlayButton() {
    engine::Scenes::Get().Load(kWorld);
}

HILT_REGISTER(GUIMenu, engine::Behaviour) {
    t.HILT_OP(PlayButton);
}

}  // namespace game
