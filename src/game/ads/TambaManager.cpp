/*
 * Manages the game's interstitials, rewarded videos and banner, one ad per placement. Startup is a
 * chain of callbacks: OnStart checks the analytics service, FetchDataAsync gets remote values,
 * FetchComplete merges the identifiers, and InitAds requests the first ads. Request builds and
 * loads an ad for a placement, while OnFailed and OnClosed call it again to try the next
 * identifier or to refill. The Show methods store the game's callback in callbackPopup or
 * callbackVideo, and the ad events later run it.
 */
#include "game/ads/TambaManager.h"

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/ads/InstallationId.h"
#include "game/config/AdsConfig.h"
#include "services/adsdk/AdsModule.h"
#include "services/analytics/AnalyticsModule.h"

namespace game {

namespace {
// Indexed by the numeric value of Placement without a range check, so the names must stay in the
// enum's order and a new placement needs an entry here.
const char* PlacementName(int p) {
    static const char* const kNames[] = {"in-game interstitial", "opening interstitial",
                                         "exit interstitial",    "in-game rewarded video",
                                         "double-reward video",  "banner"};
    return kNames[p];
}
}  // namespace

HILT_REGISTER(TambaManager, engine::Behaviour) {
    t.HILT_FIELD(tambaSetting)
        .HILT_FIELD(ShowOpenAds)
        .HILT_OP(InitAds)
        .HILT_OP(ShowBanner)
        .HILT_OP(DestroyBanner)
        .HILT_OP(FetchDataAsync);
}

// Maps a placement to pointers to members: its ad, its position in the identifier list, and the
// list in the settings. This lets Request, OnFailed and OnClosed serve every placement with the
// same code. The first two apply to this object, the third to setting.
TambaManager::Slot TambaManager::SlotOf(Placement p) {
    switch (p) {
        case Placement::PopupInGame:
            return {&TambaManager::interstitial, &TambaManager::countPopupInGame, &TambaSetting::popups};
        case Placement::PopupOpen:
            return {&TambaManager::interstitialOpen, &TambaManager::countPopupOpen,
                    &TambaSetting::openPopups};
        case Placement::PopupExit:
            return {&TambaManager::interstitialExit, &TambaManager::countPopupExit,
                    &TambaSetting::popupExits};
        case Placement::VideoInGame:
            return {&TambaManager::rewardInGame, &TambaManager::countVideoInGame, &TambaSetting::videos};
        case Placement::VideoX2:
            return {&TambaManager::rewardX2, &TambaManager::countVideoX2, &TambaSetting::x2Videos};
        // Leaves the switch for the final return, which also gives values outside the enum a valid
        // slot.
        case Placement::Banner:
            break;
    }
    return {&TambaManager::bannerView, &TambaManager::countBanner, &TambaSetting::banners};
}

services::AdsSdk* TambaManager::Sdk() const {
    auto* ads = GetWorld().GetModule<services::AdsModule>();
    return ads ? &ads->Sdk() : nullptr;
}

services::AnalyticsModule* TambaManager::Analytics() const {
    return GetWorld().GetModule<services::AnalyticsModule>();
}

void TambaManager::OnCreate() {
    if (TambaManager* first = instance.Get(); first && first != this) {
        // A second wrapper would load and hold a second set of ads for the
        // rest of the run each time its scene comes back: it leaves at once.
        SetEnabled(false);
        GetWorld().Destroy(Object());
        return;
    }
    instance = this;
    GetWorld().KeepAcrossLoads(Object());
    // Without an asset path the settings keep their defaults. A failed load is only logged, and
    // remote values can still supply identifiers later.
    if (tambaSetting.empty()) return;
    std::string error;
    if (!TambaSetting::Load(engine::Resources::ContentPath(tambaSetting), setting, error))
        engine::Log::Error("TambaManager: ", error, "; no ad identifiers");
}

void TambaManager::OnDestroyed() {
    for (auto* ad :
         {&bannerView, &interstitial, &interstitialOpen, &interstitialExit, &rewardInGame, &rewardX2})
        if (*ad) (*ad)->Destroy();
    // A duplicate is destroyed too, and it must not clear the reference to the first instance.
    if (instance.Get() == this) instance = {};
}

void TambaManager::OnStart() {
    services::AnalyticsModule* analytics = Analytics();
    if (!analytics) return;
    analytics->OnTokenReceived([](const std::string&) {});
    analytics->OnMessageReceived([](const std::string&) {});
    engine::Ref<TambaManager> self(this);
    // The answer may come after this component is gone, hence the Ref. A status other than 0 ends
    // the startup here, so neither the fetch nor InitAds follows.
    analytics->CheckDependenciesAsync([self](int status) {
        TambaManager* m = self.Get();
        if (!m) return;
        m->dependencyStatus = status;
        if (status != 0) {
            engine::Log::Warn("ads: the analytics service is unavailable (status ", status,
                              "); no ads in this run");
            return;
        }
        if (services::AnalyticsModule* a = m->Analytics()) a->SetAnalyticsCollectionEnabled(true);
        m->FetchDataAsync();
    });
}

void TambaManager::FetchDataAsync() {
    services::AnalyticsModule* analytics = Analytics();
    if (!analytics) return;
    const std::vector<std::string>& hosts = GetWorld().GetProject().configHosts;
    // With no configured host the address is just the path.
    const std::string url = (hosts.empty() ? std::string() : hosts.front()) + kRemoteValuesPath;
    engine::Ref<TambaManager> self(this);
    analytics->FetchAsync(url, 0, [self] {
        if (TambaManager* m = self.Get()) m->FetchComplete();
    });
}

// Decides which identifiers are used. A successful fetch with valid JSON merges the remote ones
// before InitAds reads the lists, and a failed fetch starts with the asset's own. With other
// statuses no ads are requested from here.
void TambaManager::FetchComplete() {
    services::AnalyticsModule* analytics = Analytics();
    if (!analytics) return;
    services::RemoteValues& remote = analytics->Remote();
    switch (remote.LastFetchStatus()) {
        case services::RemoteValues::Success: {
            remote.Activate();
            AdsConfig config;
            std::string error;
            // A rejected value ends here, with the asset's lists untouched and no ads.
            if (!AdsConfig::FromJson(remote.GetString(kAdsConfigKey), config, error)) {
                engine::Log::Error("TambaManager: remote ", error);
                return;
            }
            setting.InitId(config);
            InitAds();
            return;
        }
        case services::RemoteValues::Failure:
            InitAds();
            return;
        default:
            return;
    }
}

void TambaManager::InitAds() {
    services::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->Initialize([] {});
    adsInitialised_ = true;
    // The banner is not in this list: it is requested when ShowBanner is called. A placement with
    // no identifiers is skipped and the rest still load.
    for (Placement p : {Placement::PopupOpen, Placement::VideoInGame, Placement::VideoX2,
                        Placement::PopupInGame, Placement::PopupExit}) {
        const std::vector<std::string>& ids = setting.*SlotOf(p).ids;
        if (ids.empty()) {
            engine::Log::Warn("TambaManager: no identifiers for the ", PlacementName(static_cast<int>(p)),
                              "; it is not requested");
            continue;
        }
        Request(p, ids[0]);
    }
}

services::AdRequest TambaManager::CreateAdRequest() {
    services::AdRequestBuilder builder;
    // The installation's identifier is read, and created if need be, only when the settings mark a
    // test device.
    if (setting.isTestDevice)
        builder.AddTestDevice("SIMULATOR").AddTestDevice(InstallationId::Get(GetWorld().GetPrefs()));
    return builder.Build();
}

// This and the five methods below fix the placement and leave the work to Request. They do not
// reset the placement's counter, so a failed load continues from wherever that counter stands.
void TambaManager::RequestPopupInGame(const std::string& id) {
    Request(Placement::PopupInGame, id);
}
void TambaManager::RequestPopupOpen(const std::string& id) {
    Request(Placement::PopupOpen, id);
}
void TambaManager::RequestPopupExit(const std::string& id) {
    Request(Placement::PopupExit, id);
}
void TambaManager::LoadRewardedInGame(const std::string& id) {
    Request(Placement::VideoInGame, id);
}
void TambaManager::LoadRewardedX2(const std::string& id) {
    Request(Placement::VideoX2, id);
}
void TambaManager::CreateBanner(const std::string& id) {
    Request(Placement::Banner, id);
}

// Each call builds a new banner from the first identifier; Request destroys the one before it.
void TambaManager::ShowBanner() {
    if (setting.banners.empty()) return;
    CreateBanner(setting.banners[0]);
}

void TambaManager::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Hide();
    bannerView->Destroy();
    // Released after Destroy, so a second call returns early and OnDestroyed does not destroy the
    // banner again.
    bannerView.reset();
}

// Replaces the placement's ad with a new one for the given identifier and starts loading it. The
// counter is left to the callers and the load events, since OnFailed raises it just before calling
// here.
void TambaManager::Request(Placement p, const std::string& id) {
    services::AdsSdk* sdk = Sdk();
    if (!sdk) return;
    // Tested before the old ad is destroyed, so without a network the opening and exit placements
    // keep what they hold.
    if ((p == Placement::PopupOpen || p == Placement::PopupExit) && !sdk->HasNetwork()) return;
    // A reference to the member itself, so the assignments below store the new ad in the
    // component.
    std::shared_ptr<services::AdUnit>& ad = this->*SlotOf(p).ad;
    if (ad) ad->Destroy();  // its events stop here
    switch (p) {
        case Placement::VideoInGame:
        case Placement::VideoX2:
            ad = sdk->CreateRewarded(id);
            break;
        case Placement::Banner:
            ad = sdk->CreateBanner(id, setting.bannerPosition);
            break;
        default:
            ad = sdk->CreateInterstitial(id);
    }
    engine::Ref<TambaManager> self(this);
    // Builds an event handler from a member function and a placement. It captures a Ref, so an
    // event that arrives after the component is gone does nothing.
    auto on = [self](void (TambaManager::*handler)(Placement), Placement placement) {
        return [self, handler, placement] {
            if (TambaManager* m = self.Get()) (m->*handler)(placement);
        };
    };
    // A successful load ends the run through the list: the next failure starts from position 0 and
    // moves to the second identifier.
    auto resetCount = [self, p] {
        if (TambaManager* m = self.Get()) m->*SlotOf(p).count = 0;
    };
    auto failed = [self, p](const std::string&) {
        if (TambaManager* m = self.Get()) m->OnFailed(p);
    };
    auto note = [p](const char* what) {
        return [p, what] { engine::Log::Info("ads: ", PlacementName(static_cast<int>(p)), " ", what); };
    };
    services::AdEvents& events = ad->events;
    events.failedToLoad = failed;
    // Each placement gets just the events it needs. Rewarded videos alone have a rewarded handler,
    // and both popups that run a callback on closing go through OnClosed.
    switch (p) {
        case Placement::PopupInGame:
        case Placement::Banner:
            events.loaded = resetCount;
            events.opening = note("opening");
            events.leavingApplication = note("leaving the application");
            events.closed = on(&TambaManager::OnClosed, p);
            break;
        case Placement::VideoInGame:
        case Placement::VideoX2:
            events.loaded = resetCount;
            events.rewarded = [self](const services::AdReward&) {
                if (TambaManager* m = self.Get()) m->OnRewardEarned();
            };
            events.closed = on(&TambaManager::OnClosed, p);
            break;
        case Placement::PopupOpen:
            events.closed = on(&TambaManager::OnClosed, p);
            break;
        case Placement::PopupExit:
            break;
    }
    // Load comes last, so events raised while it runs find their handlers in place.
    ad->Load(CreateAdRequest());
}

// Moves on to the next identifier until the list ends. With three identifiers the counter goes
// from 0 to 1 to 2, and a failure at 2 requests nothing more. An empty list gives the bound -1, so
// nothing is requested.
void TambaManager::OnFailed(Placement p) {
    Slot slot = SlotOf(p);
    int32_t& count = this->*slot.count;
    const std::vector<std::string>& ids = setting.*slot.ids;
    if (count < static_cast<int32_t>(ids.size()) - 1) {
        ++count;
        Request(p, ids[static_cast<size_t>(count)]);
    }
}

// Runs the waiting popup callback, then reloads the placement from its first identifier. The
// opening popup stops after the callback and is not loaded again from here.
void TambaManager::OnClosed(Placement p) {
    if (p == Placement::PopupInGame || p == Placement::PopupOpen) {
        if (callbackPopup) {
            // Moved out and cleared before the call, so a callback that shows another popup can
            // store its own without losing it afterwards.
            auto callback = std::move(callbackPopup);
            callbackPopup = nullptr;
            callback();
        }
        if (p == Placement::PopupOpen) return;
    }
    Slot slot = SlotOf(p);
    this->*slot.count = 0;
    const std::vector<std::string>& ids = setting.*slot.ids;
    // An ad is loaded again as soon as it closes, so that one can be ready for the next show.
    if (!ids.empty()) Request(p, ids[0]);
}

// Runs when the SDK reports the reward, not when the video closes, so a video closed early gives
// nothing. The callback is emptied first and therefore runs once at most per show.
void TambaManager::OnRewardEarned() {
    if (!callbackVideo) return;
    auto callback = std::move(callbackVideo);
    callbackVideo = nullptr;
    callback();
}

// Returns true only when the ad was really shown. In that case the callback waits for the close
// event; when the ad is not loaded or not allowed, it runs at once if the game has focus, so the
// game can go on without an ad.
bool TambaManager::ShowInterstitial(std::shared_ptr<services::AdUnit>& ad, std::function<void()> callback,
                                    const char* callEvent, const char* showEvent, bool logCall,
                                    bool allowed) {
    if (logCall) LogAds(callEvent);
    // One callback serves all popups, so a new call replaces one that is still waiting.
    callbackPopup = std::move(callback);
    if (ad && ad->IsLoaded() && allowed) {
        if (!isFocus) return false;
        LogAds(showEvent);
        ad->Show();
        return true;
    }
    if (callbackPopup && isFocus) {
        auto run = std::move(callbackPopup);
        callbackPopup = nullptr;
        run();
    }
    return false;
}

bool TambaManager::ShowPopupInGame(std::function<void()> callback) {
    return ShowInterstitial(interstitial, std::move(callback), "CallPopupInGame", "ShowPopupInGame", true,
                            true);
}

// ShowOpenAds must be 1 for the call to be logged and the ad shown. With other values it is
// treated like an ad that is not ready, and the callback runs straight away if the game has focus.
bool TambaManager::ShowPopupOpen(std::function<void()> callback) {
    return ShowInterstitial(interstitialOpen, std::move(callback), "CallPopupOpen", "ShowPopupOpen",
                            ShowOpenAds == 1, ShowOpenAds == 1);
}

bool TambaManager::ShowPopupExit(std::function<void()> callback) {
    return ShowInterstitial(interstitialExit, std::move(callback), "CallPopupExit", "ShowPopupExit", true,
                            true);
}

// Shows the wanted video or, if it is not loaded, requests it again and tries the other rewarded
// placement. If ShowRewardX2 finds only the in-game video loaded, it logs CallRewardX2, requests a
// new X2 video, logs ShowRewardBackupX2 and shows the in-game one. The callback is stored only
// when a video is shown; if none can be, it is not run.
void TambaManager::ShowReward(Placement first, Placement backup, std::function<void()> callback,
                              const char* callEvent, const char* showEvent, const char* backupEvent) {
    LogAds(callEvent);
    std::shared_ptr<services::AdUnit>& ad = this->*SlotOf(first).ad;
    if (ad && ad->IsLoaded()) {
        if (!isFocus) return;
        LogAds(showEvent);
        callbackVideo = std::move(callback);
        ad->Show();
        return;
    }
    Slot slot = SlotOf(first);
    // The new request starts with the first identifier, so the counter must go back to 0 or a
    // failure would skip part of the list.
    this->*slot.count = 0;
    if (const std::vector<std::string>& ids = setting.*slot.ids; !ids.empty()) Request(first, ids[0]);
    std::shared_ptr<services::AdUnit>& other = this->*SlotOf(backup).ad;
    if (other && other->IsLoaded() && isFocus) {
        LogAds(backupEvent);
        callbackVideo = std::move(callback);
        other->Show();
    }
}

// The two rewarded placements back each other up, so either loaded video can serve either reward;
// the callback decides what the player gets.
void TambaManager::ShowRewardInGame(std::function<void()> callback) {
    ShowReward(Placement::VideoInGame, Placement::VideoX2, std::move(callback), "CallRewardInGame",
               "ShowRewardInGame", "ShowRewardBackupInGame");
}

void TambaManager::ShowRewardX2(std::function<void()> callback) {
    ShowReward(Placement::VideoX2, Placement::VideoInGame, std::move(callback), "CallRewardX2",
               "ShowRewardX2", "ShowRewardBackupX2");
}

// Without an analytics module the event is dropped and the ad flow goes on.
void TambaManager::LogAds(const std::string& key) {
    if (services::AnalyticsModule* analytics = Analytics()) analytics->LogEvent(key);
}

}  // namespace game
