#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace services {

// Analytics events as JSON lines ({"time": "...Z", "event": NAME}), each
// flushed as it is written, so a crash loses at most the line being written.
class EventLog {
public:
    // An empty path keeps events in memory only.
    explicit EventLog(std::string path = {});
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    void Log(const std::string& name);
    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // Names logged in this run, in order.
    const std::vector<std::string>& Logged() const { return logged_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::FILE* file_ = nullptr;  // opened at the first event
    bool enabled_ = true;
    bool warned_ = false;
    std::vector<std::string> logged_;
};

}  // namespace services
