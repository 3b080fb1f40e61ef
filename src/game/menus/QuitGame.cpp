/*
 * Handles Escape: on the world map it goes back to the menu, in other scenes it quits the
 * application.
 */
#include "game/menus/QuitGame.h"

#include "engine/app/AppServices.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/state/LevelKeys.h"

namespace game {

void QuitGame::OnStart() {
    // An Escape still held from the scene before must not count, or the press that left the map
    // would quit in the menu. Releasing the key arms it.
    armed_ = !engine::Input::GetKey(engine::Key::Escape);
}

void QuitGame::OnFrame() {
    if (!engine::Input::GetKey(engine::Key::Escape)) {
        armed_ = true;
        return;
    }
    if (!armed_ || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
    armed_ = false;
    if (engine::Scenes::Get().ActiveIndex() == LevelKeys::kWorldMapBuildIndex)
        BackMenu();
    else
        engine::AppServices::Quit();
}

void QuitGame::BackMenu() {
    engine::Scenes::Get().Load(kMenu);
}

HILT_REGISTER(QuitGame, engine::Behaviour) {
    t.HILT_OP(BackMenu);
}

}  // namespace game
