/*
 * Switches its BoxCollider on or off as dlgHandleLevelMap reports, listening only while enabled.
 */
#include "game/menus/Level.h"

#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/state/DelegateManager.h"

namespace game {

void Level::OnEnabled() {
    DelegateManager::dlgHandleLevelMap.Add(this, [this](bool state) { HandleLevelMap(state); });
}

void Level::OnDisabled() {
    // Must mirror OnEnabled: the handler captures this and would be called on a dead object if it
    // stayed registered.
    DelegateManager::dlgHandleLevelMap.Remove(this);
}

void Level::HandleLevelMap(bool state) {
    if (auto* box = Object()->Get<engine::BoxCollider>()) box->SetEnabled(state);
}

HILT_REGISTER(Level, engine::Behaviour) {}

}  // namespace game
