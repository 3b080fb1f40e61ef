/*
 * Passes two operations on to delegates that are filled in from elsewhere; while a delegate is
 * empty, its operation does nothing.
 */
#include "game/state/DelegateManager.h"

#include "engine/data/Reflect.h"

namespace game {

HILT_REGISTER(DelegateManager, engine::Behaviour) {
    t.HILT_OP(HandleLevelMap).HILT_OP(StartLevel);
}

void DelegateManager::HandleLevelMap(bool state) {
    if (!dlgHandleLevelMap.Empty()) dlgHandleLevelMap.Invoke(state);
}

void DelegateManager::StartLevel() {
    if (!dlgStart.Empty()) dlgStart.Invoke();
}

}  // namespace game
