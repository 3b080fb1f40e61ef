/*
 * Represents one ad and forwards its operations to the SDK, which it holds weakly, so calls do
 * nothing to an SDK that is gone.
 */
#include "services/adsdk/AdUnit.h"

#include "services/adsdk/AdsSdk.h"

namespace services {

AdUnit::AdUnit(std::weak_ptr<AdsSdk> sdk, AdFormat format, std::string unitId, AdPosition position)
    : sdk_(std::move(sdk)), format_(format), unitId_(std::move(unitId)), position_(position) {}

AdUnit::~AdUnit() {
    Destroy();
}

void AdUnit::Load(const AdRequest& request) {
    if (destroyed_) return;
    request_ = request;
    loaded_ = false;
    // A new ticket marks outcomes of earlier loads as stale.
    ++ticket_;
    if (auto sdk = sdk_.lock()) sdk->Load(*this);
}

void AdUnit::Load(const AdRequest& request, const std::string& unitId) {
    unitId_ = unitId;
    Load(request);
}

void AdUnit::Show() {
    if (destroyed_) return;
    if (auto sdk = sdk_.lock()) sdk->Show(*this);
}

void AdUnit::Hide() {
    if (destroyed_) return;
    if (auto sdk = sdk_.lock()) sdk->Hide(*this);
}

void AdUnit::Destroy() {
    if (destroyed_) return;
    // Set before the SDK is called, so a repeated Destroy, including the destructor's, returns
    // early.
    destroyed_ = true;
    loaded_ = false;
    ++ticket_;
    if (auto sdk = sdk_.lock()) sdk->Destroy(*this);
}

}  // namespace services
