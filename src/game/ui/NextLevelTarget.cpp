/*
 * Points the level button on the same object at the level after the current one, or at the world
 * map when there is no game manager, no scene name or no such scene.
 */
#include "game/ui/NextLevelTarget.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Scenes.h"
#include "game/menus/ButtonLevelSelect.h"
#include "game/state/GameManagerCustom.h"
#include "game/state/LevelKeys.h"

namespace game {

HILT_REGISTER(NextLevelTarget, engine::Behaviour) {
    t.HILT_OP(Choose);
}

void NextLevelTarget::Choose() {
    auto* button = Object()->Get<ButtonLevelSelect>();
    if (!button) return;
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    const std::string next = gm ? LevelKeys::SceneName(gm->currentLevel + 1) : std::string();
    button->LevelName = !next.empty() && engine::Scenes::Exists(next) ? next : kWorldMap;
}

}  // namespace game
