#pragma once
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "services/adsdk/AdsSdk.h"
#include "services/adsdk/SimulatorSettings.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace services {

class AdOverlay;

// The ads SDK played locally: loads fill or fail per the settings after
// their time; a shown interstitial or rewarded ad covers the screen with a
// test overlay until its time is up or its close button is pressed. Time is
// the frame's unscaled time, so a headless run replays exactly.
class AdsSimulator : public AdsSdk {
public:
    explicit AdsSimulator(SimulatorSettings settings = {});

    void Initialize(std::function<void()> done) override;
    bool HasNetwork() const override { return settings_.network; }
    std::string Platform() const override { return settings_.platform; }

    void Load(AdUnit& ad) override;
    void Show(AdUnit& ad) override;
    void Hide(AdUnit& ad) override;
    void Destroy(AdUnit& ad) override;

    // Where overlays appear; none are made without a world.
    void Attach(engine::World& world) override { world_ = &world; }
    // Moves the clock on and posts what has come due.
    void Update(float unscaledSeconds) override;
    // The viewer closes the ad on screen (its close button).
    void CloseShowing();

    bool Showing() const { return showing_.raw != nullptr; }
    // Seconds the ad on screen has left, 0 when none.
    float ShowingSecondsLeft() const;
    const SimulatorSettings& Settings() const { return settings_; }

    // Every load asked for, in order, with the simulator's clock then.
    struct LoadAsked {
        std::string unitId;
        double at = 0;
    };
    const std::vector<LoadAsked>& LoadsAsked() const { return asked_; }
    double Now() const { return now_; }

private:
    struct PendingLoad {
        std::weak_ptr<AdUnit> ad;
        uint32_t ticket = 0;
        double due = 0;
        bool fill = false;
    };
    struct OnScreen {
        std::weak_ptr<AdUnit> ad;
        const AdUnit* raw = nullptr;
        double closeAt = 0;
        bool rewardAtClose = false;
        size_t shownIndex = 0;
    };
    void EndShow(bool byViewer);
    void UpdateOverlay();
    // Takes the ad off the screen; the game behind it runs again.
    void RemoveOverlay();

    SimulatorSettings settings_;
    engine::World* world_ = nullptr;
    double now_ = 0;
    std::vector<PendingLoad> loads_;
    std::vector<LoadAsked> asked_;
    OnScreen showing_;
    engine::Ref<engine::SceneObject> overlay_;
};

}  // namespace services
