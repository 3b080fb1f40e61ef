#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/singleton/Singleton.h"
#include "services/adsdk/AdRequest.h"
#include "services/adsdk/AdUnit.h"

namespace services {
class AdsSdk;
}

namespace game {

// The older ad component: keeps one interstitial loaded (nothing shows it)
// and drives the SDK's single reward-based video for AdVideo.
class AdsVideoManager : public kit::Singleton<AdsVideoManager> {
public:
    // Failed video loads go round the list with a growing pause between them,
    // so a device without network does not ask again and again.
    static constexpr float kFirstRetrySeconds = 1.f;
    static constexpr float kMaxRetrySeconds = 60.f;

    std::vector<std::string> ListBanner, ListPopupOpen, ListPopupIngame, ListRewardRetrive;
    int32_t countBanner = 0, countPopupOpenGame = 0, countPopup = 0, countRewardRetrive = 0;
    std::shared_ptr<services::AdUnit> bannerView, interstitial, rewardBasedVideo;
    bool rewardBasedEventHandlersSet = false;
    std::function<void()> OnAdRewarded, OnAdClosed;

    void RequestIntertisial0();
    bool IsRewardReady() const;
    void RequestVideo();
    void RemoveAllAction();
    void ShowVideoReward();

    // The pause before the next retry after `failures` failed loads in a row.
    static float RetryDelay(int failures);
    int FailuresInARow() const { return videoFailures_; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void RequestInterstitial(const std::string& id);
    void OnInterstitialFailed();
    void OnVideoFailed();
    void LoadVideo();
    engine::Sequence RetryVideoLater(float seconds);
    static services::AdRequest InterstitialRequest();
    services::AdsSdk* Sdk() const;

    int videoFailures_ = 0;
    engine::SequenceId retry_{};
};

}  // namespace game
