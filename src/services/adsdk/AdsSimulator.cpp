/*
 * Imitates an ad network with a clock of its own, now_, that Update advances. Load queues an
 * outcome for a later time, and Show puts one ad on screen until its time ends or the viewer
 * closes it. Ad events go through Post, so handlers run when the queue is drained and not inside
 * these calls. While an overlay is up the world's time is suspended, which is why Update has to be
 * fed unscaled time.
 */
#include "services/adsdk/AdsSimulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/adsdk/AdOverlay.h"

namespace services {

AdsSimulator::AdsSimulator(SimulatorSettings settings) : settings_(std::move(settings)) {}

void AdsSimulator::Initialize(std::function<void()> done) {
    if (done) Queue().Post(std::move(done));
}

void AdsSimulator::Load(AdUnit& ad) {
    const SimulatedUnit& unit = settings_.Unit(ad.UnitId());
    asked_.push_back({ad.UnitId(), now_});
    // Whether the load will succeed is settled here, from the settings at the time of the call.
    loads_.push_back(
        {ad.weak_from_this(), ad.Ticket(), now_ + unit.loadSeconds, settings_.network && unit.fill});
}

void AdsSimulator::Show(AdUnit& ad) {
    // Ignored without an event if the unit is not loaded, is a banner, or another ad is on screen.
    if (!ad.IsLoaded() || ad.Format() == AdFormat::Banner || Showing()) return;
    std::shared_ptr<AdUnit> self = ad.shared_from_this();
    const SimulatedUnit& unit = settings_.Unit(ad.UnitId());
    const bool rewarded = ad.Format() != AdFormat::Interstitial;
    ad.SetLoaded(false);  // an ad is shown once
    // A rewarded ad set as not watched closes halfway and earns nothing: 10 seconds become 5. The
    // size of shown_ is taken before the push below, so it is the index of the new record.
    showing_ = {self, &ad, now_ + (rewarded && !unit.watched ? unit.showSeconds / 2 : unit.showSeconds),
                rewarded && unit.watched, shown_.size()};
    shown_.push_back({ad.UnitId(), ad.Format(), false, false});
    engine::Log::Info("ads: showing ", FormatName(ad.Format()), " ", ad.UnitId());
    Post(
        self,
        [](AdUnit& a) {
            if (a.events.opening) a.events.opening();
        },
        false);
    if (rewarded)
        Post(
            self,
            [](AdUnit& a) {
                if (a.events.started) a.events.started();
            },
            false);
    if (world_) {
        // Held weakly so that the overlay's callback does not keep the simulator alive.
        std::weak_ptr<AdsSdk> sdk = weak_from_this();
        AdOverlay* overlay = AdOverlay::Create(*world_, ad.UnitId(), rewarded, [sdk] {
            if (auto s = sdk.lock()) static_cast<AdsSimulator&>(*s).CloseShowing();
        });
        overlay_ = overlay->Object();
        world_->GetTime().suspended = true;
    }
    UpdateOverlay();
}

void AdsSimulator::Hide(AdUnit& /*ad*/) {}

void AdsSimulator::Destroy(AdUnit& ad) {
    // Compares addresses because this is also reached from the unit's destructor, when its weak
    // pointers no longer lock. The show ends without a closed event or reward.
    if (showing_.raw != &ad) return;
    showing_ = {};
    RemoveOverlay();
}

void AdsSimulator::RemoveOverlay() {
    if (engine::SceneObject* o = overlay_.Get()) o->GetWorld().Destroy(o);
    overlay_ = {};
    // Time resumes here, so every way of ending a show must come through this method.
    if (world_) world_->GetTime().suspended = false;
}

float AdsSimulator::ShowingSecondsLeft() const {
    return Showing() ? static_cast<float>(std::max(0.0, showing_.closeAt - now_)) : 0.f;
}

void AdsSimulator::Update(float unscaledSeconds) {
    now_ += unscaledSeconds;
    // Outcomes are posted in the order the loads were made.
    std::vector<PendingLoad> due;
    // Moves due loads to the back, keeping their order. The small tolerance stops rounding in the
    // summed clock from delaying an outcome by a frame.
    auto split = std::stable_partition(loads_.begin(), loads_.end(),
                                       [&](const PendingLoad& l) { return l.due > now_ + 1e-9; });
    due.assign(split, loads_.end());
    loads_.erase(split, loads_.end());
    for (const PendingLoad& l : due) {
        std::shared_ptr<AdUnit> ad = l.ad.lock();
        // Skips a load that was replaced by a newer one or whose unit was destroyed.
        if (!ad || ad->Ticket() != l.ticket) continue;
        if (l.fill) {
            Post(
                ad,
                [](AdUnit& a) {
                    a.SetLoaded(true);
                    if (a.events.loaded) a.events.loaded();
                },
                true);
        } else {
            const std::string message = settings_.network ? "No fill" : "Network error: no connection";
            Post(
                ad,
                [message](AdUnit& a) {
                    if (a.events.failedToLoad) a.events.failedToLoad(message);
                },
                true);
        }
    }
    if (Showing() && now_ + 1e-9 >= showing_.closeAt) EndShow(false);
    UpdateOverlay();
}

void AdsSimulator::CloseShowing() {
    if (Showing()) EndShow(true);
}

void AdsSimulator::EndShow(bool byViewer) {
    // The copy keeps the index and reward flag, which the reset on the next line wipes.
    OnScreen ended = showing_;
    showing_ = {};
    RemoveOverlay();
    std::shared_ptr<AdUnit> ad = ended.ad.lock();
    if (!ad) return;
    // Closing early forfeits the reward; only an ad that ran its full time as watched earns it.
    const bool reward = ended.rewardAtClose && !byViewer;
    engine::Log::Info("ads: ", ad->UnitId(), byViewer ? " closed by the viewer" : " closed after its time",
                      reward ? ", reward earned" : "");
    shown_[ended.shownIndex].rewarded = reward;
    shown_[ended.shownIndex].closed = true;
    // Posted before the closed event, so a handler for closing already knows about the reward.
    if (reward)
        Post(
            ad,
            [](AdUnit& a) {
                if (a.events.rewarded) a.events.rewarded({"coins", 1});
            },
            false);
    Post(
        ad,
        [](AdUnit& a) {
            if (a.events.closed) a.events.closed();
        },
        false);
}

void AdsSimulator::UpdateOverlay() {
    // Without a world there is no overlay, and the show runs on the clock alone.
    if (engine::SceneObject* o = overlay_.Get())
        if (auto* overlay = o->Get<AdOverlay>()) overlay->SetSecondsLeft(ShowingSecondsLeft());
}

}  // namespace services
