#include "game/ads/TambaManager.h"

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"

namespace game {

HILT_REGISTER(TambaManager, engine::Behaviour) {}

void TambaManager::OnCreate() {
    if (instance && instance.Get() != this) return;
    instance = this;
    GetWorld().KeepAcrossLoads(Object());
}

void TambaManager::ShowRewardInGame(std::function<void()> callback) {
    engine::Log::Info("CallRewardInGame");
    if (!IsRewardInGameLoaded()) return;
    callback();
}

void TambaManager::ShowPopupInGame(std::function<void()> callback) {
    engine::Log::Info("CallPopupInGame");
    ++popupRequests_;
    if (callback) callback();
}

}  // namespace game
