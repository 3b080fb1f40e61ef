/*
 * Parks what callers ask for and settles it in OnEndOfFrame, so no continuation runs inside the
 * call that handed it over. A dependency check travels through queue_, while a fetch travels
 * through remote_, which holds its own continuation until Poll.
 */
#include "services/analytics/AnalyticsModule.h"

#include "engine/core/World.h"
#include "services/net/HttpModule.h"

namespace services {

AnalyticsModule::AnalyticsModule(const std::string& dataDir, int dependencyStatus)
    : dependencyStatus_(dependencyStatus),
      events_(dataDir.empty() ? std::string() : dataDir + "/" + kLogFile) {}

void AnalyticsModule::CheckDependenciesAsync(std::function<void(int status)> done) {
    if (!done) return;
    const int status = dependencyStatus_;
    queue_.Post([done = std::move(done), status] { done(status); });
}

void AnalyticsModule::FetchAsync(const std::string& url, double cacheSeconds, std::function<void()> done) {
    auto* http = world_ ? world_->GetModule<HttpModule>() : nullptr;
    const double now = world_ ? world_->GetTime().realTime : 0;
    remote_.FetchAsync(http ? &http->Client() : nullptr, url, cacheSeconds, now, std::move(done));
}

void AnalyticsModule::OnTokenReceived(std::function<void(const std::string&)> handler) {
    tokenHandlers_.push_back(std::move(handler));
}

void AnalyticsModule::OnMessageReceived(std::function<void(const std::string&)> handler) {
    messageHandlers_.push_back(std::move(handler));
}

void AnalyticsModule::OnEndOfFrame() {
    // Poll goes first so that a dependency check requested by a fetch's continuation is already
    // queued when Drain runs and is answered in the same frame.
    remote_.Poll();
    queue_.Drain();
}

}  // namespace services
