/*
 * Creates ad units and delivers their events through the queue. Units get a weak pointer to the
 * SDK, so it must itself be owned by a shared_ptr; otherwise that pointer is empty and their calls
 * go nowhere.
 */
#include "services/adsdk/AdsSdk.h"

namespace services {

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::RewardBasedVideo:
            return "rewardBasedVideo";
    }
    return "?";
}

std::shared_ptr<AdUnit> AdsSdk::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<AdUnit>(weak_from_this(), AdFormat::Interstitial, unitId, AdPosition::Center);
}

std::shared_ptr<AdUnit> AdsSdk::CreateRewarded(const std::string& unitId) {
    return std::make_shared<AdUnit>(weak_from_this(), AdFormat::Rewarded, unitId, AdPosition::Center);
}

std::shared_ptr<AdUnit> AdsSdk::CreateBanner(const std::string& unitId, AdPosition position) {
    return std::make_shared<AdUnit>(weak_from_this(), AdFormat::Banner, unitId, position);
}

std::shared_ptr<AdUnit> AdsSdk::RewardBasedVideo() {
    // Created on first use and then shared, so all callers set events on the same unit.
    if (!rewardBasedVideo_)
        rewardBasedVideo_ =
            std::make_shared<AdUnit>(weak_from_this(), AdFormat::RewardBasedVideo, "", AdPosition::Center);
    return rewardBasedVideo_;
}

void AdsSdk::Post(const std::shared_ptr<AdUnit>& ad, std::function<void(AdUnit&)> event, bool loadOutcome) {
    std::weak_ptr<AdUnit> weak = ad;
    const uint32_t ticket = ad->Ticket();
    queue_.Post([weak, ticket, loadOutcome, event = std::move(event)] {
        std::shared_ptr<AdUnit> target = weak.lock();
        // Checked when the event runs, as the unit may have been destroyed or loaded again since
        // posting. Only load outcomes compare tickets; events of a show still arrive after a new
        // Load.
        if (!target || target->Destroyed() || (loadOutcome && target->Ticket() != ticket)) return;
        event(*target);
    });
}

}  // namespace services
