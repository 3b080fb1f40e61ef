#pragma once
#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

// The ad wrapper, as far as the game calls it now. No placement loads yet, so
// unless something marks the in-game rewarded video as loaded, it is never
// shown and its action never runs.
class TambaManager : public engine::Behaviour {
public:
    static inline engine::Ref<TambaManager> instance;

    // The action runs once the viewer has earned the reward.
    void ShowRewardInGame(std::function<void()> callback);
    bool IsRewardInGameLoaded() const { return rewardInGameLoaded; }
    bool rewardInGameLoaded = false;
    // Asks for an interstitial; none is loaded yet, so the action runs at once.
    void ShowPopupInGame(std::function<void()> callback);
    int PopupRequests() const { return popupRequests_; }

    void OnCreate() override;

private:
    int popupRequests_ = 0;
};

}  // namespace game
