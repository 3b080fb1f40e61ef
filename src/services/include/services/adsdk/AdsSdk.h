#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/adsdk/AdUnit.h"
#include "services/adsdk/MainThreadQueue.h"

namespace engine {
class World;
}

namespace services {

// An ad that reached the screen, for the run summary.
struct ShownAd {
    std::string unitId;
    AdFormat format = AdFormat::Interstitial;
    bool rewarded = false;  // the viewer earned the reward
    bool closed = false;
};

const char* FormatName(AdFormat format);

// The ads SDK as the game sees it. Ad objects hold it weakly, so it may go
// first. Every event reaches the ad's handlers through Queue(), drained on
// the main thread.
class AdsSdk : public std::enable_shared_from_this<AdsSdk> {
public:
    virtual ~AdsSdk() = default;

    // `done` runs on the main thread once the SDK is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual bool HasNetwork() const = 0;
    virtual std::string Platform() const = 0;

    std::shared_ptr<AdUnit> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<AdUnit> CreateRewarded(const std::string& unitId);
    std::shared_ptr<AdUnit> CreateBanner(const std::string& unitId, AdPosition position);
    // The older API's one reward-based video, shared by all its callers.
    std::shared_ptr<AdUnit> RewardBasedVideo();

    const std::vector<ShownAd>& Shown() const { return shown_; }
    MainThreadQueue& Queue() { return queue_; }

    // When its world takes it in.
    virtual void Attach(engine::World& /*world*/) {}
    // Once per frame on the main thread, before the queue drains.
    virtual void Update(float /*unscaledSeconds*/) {}

    // Called by AdUnit; a load's ticket is already new.
    virtual void Load(AdUnit& ad) = 0;
    virtual void Show(AdUnit& ad) = 0;
    virtual void Hide(AdUnit& ad) = 0;
    virtual void Destroy(AdUnit& ad) = 0;

protected:
    // Queues `event` for `ad`: dropped if the ad has gone or was destroyed
    // by then, and a load's outcome also if another load started since.
    void Post(const std::shared_ptr<AdUnit>& ad, std::function<void(AdUnit&)> event, bool loadOutcome);
    std::vector<ShownAd> shown_;

private:
    MainThreadQueue queue_;
    std::shared_ptr<AdUnit> rewardBasedVideo_;
};

}  // namespace services
