#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"
#include "services/adsdk/MainThreadQueue.h"
#include "services/analytics/EventLog.h"
#include "services/analytics/RemoteValues.h"

namespace services {

// The analytics and remote-values service: the dependency check, event
// logging, remote values, and the messaging notifications. Continuations run
// at the end of a frame, on the main thread.
class AnalyticsModule : public engine::WorldModule {
public:
    static constexpr const char* kLogFile = "analytics.jsonl";

    // Events go to dataDir/analytics.jsonl (memory only when dataDir is
    // empty); the dependency check reports `dependencyStatus` (0: available).
    explicit AnalyticsModule(const std::string& dataDir = {}, int dependencyStatus = 0);

    void CheckDependenciesAsync(std::function<void(int status)> done);
    void SetAnalyticsCollectionEnabled(bool on) { events_.SetEnabled(on); }
    void LogEvent(const std::string& name) { events_.Log(name); }
    // Starts a fetch through the world's HTTP service.
    void FetchAsync(const std::string& url, double cacheSeconds, std::function<void()> done);

    // Messaging: nothing is ever delivered here, but the game may listen.
    void OnTokenReceived(std::function<void(const std::string&)> handler);
    void OnMessageReceived(std::function<void(const std::string&)> handler);

    EventLog& Events() { return events_; }
    RemoteValues& Remote() { return remote_; }

    void OnAttached(engine::World& world) override { world_ = &world; }
    void OnEndOfFrame() override;

private:
    engine::World* world_ = nullptr;
    int dependencyStatus_;
    EventLog events_;
    RemoteValues remote_;
    MainThreadQueue queue_;
    std::vector<std::function<void(const std::string&)>> tokenHandlers_, messageHandlers_;
};

}  // namespace services
