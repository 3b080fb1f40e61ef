/*
 * Ticks the SDK before draining its queue, so events posted by Update run in the same frame.
 */
#include "services/adsdk/AdsModule.h"

#include "engine/core/World.h"

namespace services {

void AdsModule::OnAttached(engine::World& world) {
    world_ = &world;
    sdk_->Attach(world);
}

void AdsModule::OnEndOfFrame() {
    sdk_->Update(world_->GetTime().unscaledDeltaTime);
    sdk_->Queue().Drain();
}

}  // namespace services
