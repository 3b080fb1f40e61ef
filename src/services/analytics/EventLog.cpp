/*
 * Keeps event names in memory and writes each as one JSON line to a file, opened when the first
 * event needs it. After a failed open or write it warns once and goes on in memory only.
 */
#include "services/analytics/EventLog.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/data/FileWrite.h"
#include "engine/log/Log.h"

namespace services {

namespace {
std::string NowUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    // Taken from the same reading as the seconds, so both parts describe one instant.
    const long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return text;
}
}  // namespace

EventLog::EventLog(std::string path) : path_(std::move(path)) {}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

void EventLog::Log(const std::string& name) {
    // While disabled, events are kept out of memory too.
    if (!enabled_) return;
    logged_.push_back(name);
    if (path_.empty() || warned_) return;
    std::string why = "cannot write";
    if (!file_) file_ = engine::OpenPlainFileToWrite(path_, false, why);
    nlohmann::ordered_json line = {{"time", NowUtc()}, {"event", name}};
    // dump escapes line breaks, so an event stays on one line. The replace handler substitutes
    // invalid UTF-8, which would otherwise throw.
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    // Flushing each line keeps it if the process dies later.
    if (file_ && std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0)
        return;
    warned_ = true;
    engine::Log::Warn("analytics: cannot write '", path_, "' (", why, "); events are kept for this run only");
}

}  // namespace services
