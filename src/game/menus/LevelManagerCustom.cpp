/*
 * Turns dragging of the level map on or off as dlgHandleLevelMap reports, the same signal that
 * Level applies to its collider.
 */
#include "game/menus/LevelManagerCustom.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/state/DelegateManager.h"
#include "services/levelselect/DraggableMap.h"

namespace game {

void LevelManagerCustom::OnEnabled() {
    DelegateManager::dlgHandleLevelMap.Add(this, [this](bool state) { HandleLevelMap(state); });
}

void LevelManagerCustom::OnDisabled() {
    DelegateManager::dlgHandleLevelMap.Remove(this);
}

void LevelManagerCustom::HandleLevelMap(bool state) {
    engine::SceneObject* map = DraggableLevelMap.Get();
    // An unset map, or one without a DraggableMap, is passed over, so the signal can be raised in
    // either case.
    if (auto* drag = map ? map->Get<services::DraggableMap>() : nullptr) drag->SetDragEnabled(state);
}

HILT_REGISTER(LevelManagerCustom, engine::Behaviour) {
    t.HILT_FIELD(DraggableLevelMap);
}

}  // namespace game
