#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/adsdk/AdRequest.h"

namespace services {

class AdsSdk;

enum class AdFormat { Interstitial, Rewarded, Banner, RewardBasedVideo };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdReward {
    std::string type;
    double amount = 0;
};

// Handlers a game sets on an ad; each runs on the main thread.
struct AdEvents {
    std::function<void()> loaded, opening, started, closed, leavingApplication;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void(const AdReward&)> rewarded;
};

// One ad object of the SDK for one unit identifier: load it, ask whether it
// is loaded, show it (banners also hide), destroy it. Made by AdsSdk.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    AdUnit(std::weak_ptr<AdsSdk> sdk, AdFormat format, std::string unitId, AdPosition position);
    ~AdUnit();
    AdUnit(const AdUnit&) = delete;
    AdUnit& operator=(const AdUnit&) = delete;

    void Load(const AdRequest& request);
    // The older single video names its unit with each load.
    void Load(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return loaded_; }
    void Show();
    void Hide();
    // No event reaches the handlers after this.
    void Destroy();

    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    AdPosition Position() const { return position_; }
    bool Destroyed() const { return destroyed_; }
    const AdRequest& LastRequest() const { return request_; }

    AdEvents events;

    // For SDK implementations: a load's outcome counts while the ticket
    // still matches; each load starts a new one.
    uint32_t Ticket() const { return ticket_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }

private:
    std::weak_ptr<AdsSdk> sdk_;
    AdFormat format_;
    std::string unitId_;
    AdPosition position_;
    AdRequest request_;
    uint32_t ticket_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
};

}  // namespace services
