#include "game/state/DelegateManager.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(DelegateManager, Behaviour) {
    t.Op("HandleLevelMap", &DelegateManager::HandleLevelMap).Op("StartLevel", &DelegateManager::StartLevel);
}

void DelegateManager::HandleLevelMap(bool state) {
    if (!dlgHandleLevelMap.Empty()) dlgHandleLevelMap.Invoke(state);
}

void DelegateManager::StartLevel() {
    if (!dlgStart.Empty()) dlgStart.Invoke();
}

}  // namespace game
