#pragma once
#include <memory>

#include "engine/core/WorldModule.h"
#include "services/adsdk/AdsSdk.h"

namespace services {

// The world's ads SDK. At the end of each frame the SDK moves on and its
// events reach the game, on the main thread.
class AdsModule : public engine::WorldModule {
public:
    explicit AdsModule(std::shared_ptr<AdsSdk> sdk) : sdk_(std::move(sdk)) {}
    void OnAttached(engine::World& world) override;
    void OnEndOfFrame() override;
    AdsSdk& Sdk() { return *sdk_; }

private:
    engine::World* world_ = nullptr;
    std::shared_ptr<AdsSdk> sdk_;
};

}  // namespace services
