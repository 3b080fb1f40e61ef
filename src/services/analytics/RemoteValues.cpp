/*
 * Runs one fetch at a time as a small state machine. FetchAsync only records what to wait for, and
 * Poll later settles the status, stores the values and runs the continuation. Results land in
 * fetched_ and stay invisible to GetString until Activate moves them to active_, so values change
 * only when the caller chooses.
 */
#include "services/analytics/RemoteValues.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonText.h"
#include "engine/log/Log.h"

namespace services {

void RemoteValues::FetchAsync(HttpClient* client, const std::string& url, double cacheSeconds, double now,
                              std::function<void()> done) {
    // A fetch still waiting is replaced, and its continuation is dropped without running.
    done_ = std::move(done);
    url_ = url;
    error_.clear();
    status_ = Pending;
    request_.reset();
    // With fetchedAt_ 100 and cacheSeconds 60, a call at 159 is answered from the cache and one at
    // 160 fetches again.
    if (haveFetched_ && cacheSeconds > 0 && now - fetchedAt_ < cacheSeconds) {
        waiting_ = Waiting::Cache;
        return;
    }
    fetchedAt_ = now;
    waiting_ = client ? Waiting::Http : Waiting::NoClient;
    if (client) request_ = client->Get(url);
}

void RemoteValues::Poll() {
    if (waiting_ == Waiting::Nothing || (waiting_ == Waiting::Http && !request_->done)) return;
    if (waiting_ == Waiting::Cache) {
        status_ = Success;
    } else if (waiting_ == Waiting::NoClient) {
        status_ = Failure;
        error_ = "no HTTP service to fetch " + url_;
    } else if (!request_->ok) {
        status_ = Failure;
        error_ = request_->error;
    } else {
        nlohmann::json doc;
        std::string parseError;
        if (!engine::ParseJsonText(request_->body, doc, parseError) || !doc.is_object()) {
            status_ = Failure;
            error_ = parseError.empty() ? "the remote values are not a JSON object" : parseError;
        } else {
            fetched_.clear();
            // Strings are kept without quotes and other values as JSON text, so 3 reads as "3".
            for (auto it = doc.begin(); it != doc.end(); ++it)
                fetched_[it.key()] = it->is_string()
                                         ? it->get<std::string>()
                                         : it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            status_ = Success;
            haveFetched_ = true;
        }
    }
    if (status_ == Failure) engine::Log::Info("remote values from ", url_, ": ", error_);
    request_.reset();
    waiting_ = Waiting::Nothing;
    if (done_) {
        // Moved out before the call because the continuation may start another fetch, whose own
        // done_ must survive.
        auto run = std::move(done_);
        done_ = nullptr;
        run();
    }
}

bool RemoteValues::Activate() {
    if (!haveFetched_ || fetched_.empty()) return false;
    active_ = std::move(fetched_);
    fetched_.clear();
    return true;
}

std::string RemoteValues::GetString(const std::string& key) const {
    auto it = active_.find(key);
    return it == active_.end() ? std::string() : it->second;
}

}  // namespace services
