#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/ads/TambaSetting.h"
#include "services/adsdk/AdRequest.h"
#include "services/adsdk/AdUnit.h"

namespace services {
class AdsSdk;
class AnalyticsModule;
}  // namespace services

namespace game {

// The ad wrapper: every ad placement of the game, the analytics events of
// each request to show and each ad shown, and the remote "ads_config" that
// may replace the identifier lists. Ads exist only after the analytics
// service is available and one remote fetch has ended.
class TambaManager : public engine::Behaviour {
public:
    static constexpr const char* kRemoteValuesPath = "/remote-values.json";
    static constexpr const char* kAdsConfigKey = "ads_config";

    static inline engine::Ref<TambaManager> instance;  // session

    // The settings asset, a path under content/ (scene-set); empty keeps `setting` as it is.
    std::string tambaSetting;
    TambaSetting setting;

    std::shared_ptr<services::AdUnit> bannerView, interstitial, interstitialOpen, interstitialExit,
        rewardInGame, rewardX2;
    int32_t countBanner = 0, countPopupOpen = 0, countPopupExit = 0, countPopupInGame = 0,
            countVideoInGame = 0, countVideoX2 = 0;
    std::function<void()> callbackVideo, callbackPopup;
    int dependencyStatus = 7;  // unavailable, other reason, until the check ends
    int32_t ShowOpenAds = 1;
    bool isFocus = true;

    void InitAds();
    services::AdRequest CreateAdRequest();
    void RequestPopupInGame(const std::string& id);
    void RequestPopupOpen(const std::string& id);
    void RequestPopupExit(const std::string& id);
    void LoadRewardedInGame(const std::string& id);
    void LoadRewardedX2(const std::string& id);
    void CreateBanner(const std::string& id);
    void ShowBanner();
    void DestroyBanner();

    // Each returns whether an ad is being shown; the callback runs when it closes.
    bool ShowPopupInGame(std::function<void()> callback);
    bool ShowPopupOpen(std::function<void()> callback);
    bool ShowPopupExit(std::function<void()> callback);
    // The callback runs once, when the viewer earns the reward.
    void ShowRewardInGame(std::function<void()> callback);
    void ShowRewardX2(std::function<void()> callback);
    void LogAds(const std::string& key);

    void FetchDataAsync();
    void FetchComplete();
    bool AdsInitialised() const { return adsInitialised_; }

    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override { isFocus = focused; }
    void OnDestroyed() override;

private:
    enum class Placement { PopupInGame, PopupOpen, PopupExit, VideoInGame, VideoX2, Banner };
    struct Slot {
        std::shared_ptr<services::AdUnit> TambaManager::*ad;
        int32_t TambaManager::*count;
        std::vector<std::string> TambaSetting::*ids;
    };
    static Slot SlotOf(Placement p);
    void Request(Placement p, const std::string& id);
    void OnFailed(Placement p);
    void OnClosed(Placement p);
    bool ShowInterstitial(std::shared_ptr<services::AdUnit>& ad, std::function<void()> callback,
                          const char* callEvent, const char* showEvent, bool logCall, bool allowed);
    void ShowReward(Placement first, Placement backup, std::function<void()> callback, const char* callEvent,
                    const char* showEvent, const char* backupEvent);
    void OnRewardEarned();
    services::AdsSdk* Sdk() const;
    services::AnalyticsModule* Analytics() const;

    bool adsInitialised_ = false;
};

}  // namespace game
