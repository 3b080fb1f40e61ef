/*
 * Gives menu buttons their scene changes: one loads the world map, another loads the active
 * scene's own index again and so starts it afresh.
 */
#include "game/menus/ButtonDefinition.h"

#include "engine/data/Reflect.h"
#include "engine/scene/Scenes.h"

namespace game {

void ButtonDefinition::ButtonMenu() {
    engine::Scenes::Get().Load(kWorldMap);
}

void ButtonDefinition::ButtonReplay() {
    engine::Scenes& scenes = engine::Scenes::Get();
    scenes.Load(scenes.ActiveIndex());
}

HILT_REGISTER(ButtonDefinition, engine::Behaviour) {
    t.HILT_OP(ButtonMenu).HILT_OP(ButtonReplay).HILT_OP(ButtonPause);
}

}  // namespace game
