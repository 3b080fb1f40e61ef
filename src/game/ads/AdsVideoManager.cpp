/*
 * Loads interstitials and a rewarded video from lists of ad identifiers, moving to another
 * identifier when a load fails. An opening interstitial is requested at start, and closing an
 * interstitial requests one from the in-game list. The rewarded video follows its own path:
 * RequestVideo attaches the handlers and loads, OnVideoFailed schedules a delayed retry, and
 * ShowVideoReward shows it when ready. Callers set OnAdRewarded and OnAdClosed before showing, and
 * the SDK events pass through to them.
 */
#include "game/ads/AdsVideoManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "services/adsdk/AdsModule.h"

namespace game {

HILT_REGISTER(AdsVideoManager, engine::Behaviour) {
    t.HILT_FIELD(ListBanner)
        .HILT_FIELD(ListPopupOpen)
        .HILT_FIELD(ListPopupIngame)
        .HILT_FIELD(ListRewardRetrive)
        .HILT_OP(RequestIntertisial0)
        .HILT_OP(RequestVideo)
        .HILT_OP(RemoveAllAction)
        .HILT_OP(ShowVideoReward);
}

// Null when the world has no ads module, so callers test it before use.
services::AdsSdk* AdsVideoManager::Sdk() const {
    auto* ads = GetWorld().GetModule<services::AdsModule>();
    return ads ? &ads->Sdk() : nullptr;
}

// A second instance removes itself before InitializeSingleton, leaving the stored one and its
// loaded ads in place.
void AdsVideoManager::OnCreate() {
    if (AdsVideoManager* first = Stored(GetWorld()); first && first != this) {
        SetEnabled(false);
        GetWorld().Destroy(Object());
        return;
    }
    InitializeSingleton();
    GetWorld().KeepAcrossLoads(Object());
}

void AdsVideoManager::OnDestroyed() {
    // The banner and interstitial are destroyed here, while the shared video only has its handlers
    // cleared, so it stops calling into this component.
    for (auto* ad : {&bannerView, &interstitial})
        if (*ad) (*ad)->Destroy();
    // The reward-based video is the SDK's own and outlives this component.
    if (rewardBasedVideo) rewardBasedVideo->events = {};
}

void AdsVideoManager::OnStart() {
    countPopupOpenGame = 0;
    if (!ListPopupOpen.empty()) RequestInterstitial(ListPopupOpen[0]);
}

// Restarts the in-game list from its first identifier. It also serves as the close handler, so a
// new interstitial is requested after each one is closed.
void AdsVideoManager::RequestIntertisial0() {
    countPopup = 0;
    if (!ListPopupIngame.empty()) RequestInterstitial(ListPopupIngame[0]);
}

services::AdRequest AdsVideoManager::InterstitialRequest() {
    return services::AdRequestBuilder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(services::AdGender::Male)
        .SetBirthday(1985, 1, 1)
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdsVideoManager::RequestInterstitial(const std::string& id) {
    engine::Log::Info("ID ", id);
    // The old ad is destroyed and released before the SDK is looked up, so without an SDK the
    // pointer stays null instead of naming a destroyed ad.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    services::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    interstitial = sdk->CreateInterstitial(id);
    engine::Ref<AdsVideoManager> self(this);
    services::AdEvents& e = interstitial->events;
    // Handlers are attached before Load, so an event raised during the load already finds them.
    e.loaded = [] { engine::Log::Info("AdsVideoManager: interstitial loaded"); };
    e.opening = [] { engine::Log::Info("AdsVideoManager: interstitial opening"); };
    e.leavingApplication = [] { engine::Log::Info("AdsVideoManager: interstitial leaving the application"); };
    e.failedToLoad = [self](const std::string&) {
        if (AdsVideoManager* m = self.Get()) m->OnInterstitialFailed();
    };
    e.closed = [self] {
        if (AdsVideoManager* m = self.Get()) m->RequestIntertisial0();
    };
    interstitial->Load(InterstitialRequest());
}

void AdsVideoManager::OnInterstitialFailed() {
    // The cast to signed matters for an empty list: the bound becomes -1 and the test fails, where
    // an unsigned size minus one would wrap to a huge number.
    if (countPopup < static_cast<int32_t>(ListPopupIngame.size()) - 1) {
        ++countPopup;
        RequestInterstitial(ListPopupIngame[static_cast<size_t>(countPopup)]);
    }
    if (countPopupOpenGame < static_cast<int32_t>(ListPopupOpen.size()) - 1) {
        ++countPopupOpenGame;
        RequestInterstitial(ListPopupOpen[static_cast<size_t>(countPopupOpenGame)]);
    }
}

// Starts again from the first identifier and cancels a waiting retry, so that two loads do not
// follow each other. videoFailures_ is left as it is: the delay keeps growing over repeated
// requests until a loaded event sets it to 0.
void AdsVideoManager::RequestVideo() {
    countRewardRetrive = 0;
    if (retry_) StopSequence(retry_);
    retry_ = {};
    services::AdsSdk* sdk = Sdk();
    if (!sdk || ListRewardRetrive.empty()) return;
    rewardBasedVideo = sdk->RewardBasedVideo();
    // The video object belongs to the SDK and is reused, so its handlers are attached once and
    // serve later loads too.
    if (!rewardBasedEventHandlersSet) {
        rewardBasedEventHandlersSet = true;
        engine::Ref<AdsVideoManager> self(this);
        services::AdEvents& e = rewardBasedVideo->events;
        e.loaded = [self] {
            if (AdsVideoManager* m = self.Get()) m->videoFailures_ = 0;
        };
        e.failedToLoad = [self](const std::string&) {
            if (AdsVideoManager* m = self.Get()) m->OnVideoFailed();
        };
        e.opening = [] { engine::Log::Info("AdsVideoManager: video opening"); };
        e.started = [] { engine::Log::Info("AdsVideoManager: video started"); };
        e.leavingApplication = [] { engine::Log::Info("AdsVideoManager: video leaving the application"); };
        e.rewarded = [self](const services::AdReward& reward) {
            AdsVideoManager* m = self.Get();
            if (!m) return;
            if (m->OnAdRewarded) m->OnAdRewarded();
            engine::Log::Info("AdsVideoManager: reward ", reward.amount, " ", reward.type);
        };
        e.closed = [self] {
            AdsVideoManager* m = self.Get();
            if (!m) return;
            // Normal time is restored before the callback, so whatever OnAdClosed starts runs at
            // full speed.
            m->GetWorld().GetTime().timeScale = 1;
            if (m->OnAdClosed) m->OnAdClosed();
        };
    }
    LoadVideo();
}

void AdsVideoManager::LoadVideo() {
    if (!rewardBasedVideo || ListRewardRetrive.empty()) return;
    rewardBasedVideo->Load(services::AdRequest{}, ListRewardRetrive[static_cast<size_t>(countRewardRetrive)]);
}

// Doubles the wait with each failure in a row up to a ceiling. Failure 1 waits kFirstRetrySeconds,
// failure 2 twice that, and failure 4 2^3 = 8 times that, unless kMaxRetrySeconds is less.
float AdsVideoManager::RetryDelay(int failures) {
    if (failures <= 1) return kFirstRetrySeconds;
    return std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::pow(2.f, static_cast<float>(failures - 1)));
}

void AdsVideoManager::OnVideoFailed() {
    if (ListRewardRetrive.empty()) return;
    ++videoFailures_;
    // Wraps round the list: with three identifiers index 2 is followed by 0. With a single one,
    // the same identifier is tried again after the delay.
    countRewardRetrive = (countRewardRetrive + 1) % static_cast<int32_t>(ListRewardRetrive.size());
    if (retry_) StopSequence(retry_);
    retry_ = StartSequence(RetryVideoLater(RetryDelay(videoFailures_)));
}

engine::Sequence AdsVideoManager::RetryVideoLater(float seconds) {
    // Waits in real time, so a changed timeScale does not stretch or stop the retry.
    co_await engine::WaitRealSeconds(seconds);
    // The handle is dropped before loading, because a failure reported during LoadVideo would
    // otherwise make OnVideoFailed stop the sequence that is still running.
    retry_ = {};
    LoadVideo();
}

bool AdsVideoManager::IsRewardReady() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

void AdsVideoManager::RemoveAllAction() {
    OnAdRewarded = nullptr;
    OnAdClosed = nullptr;
}

void AdsVideoManager::ShowVideoReward() {
    services::AdsSdk* sdk = Sdk();
    // On platforms other than Android, or with no video loaded, this returns without showing
    // anything and neither callback runs.
    if (!sdk || sdk->Platform() != "Android" || !IsRewardReady()) return;
    rewardBasedVideo->Show();
}

}  // namespace game
