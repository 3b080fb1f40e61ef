#pragma once
#include <functional>
#include <map>
#include <string>

#include "services/net/HttpClient.h"

namespace services {

// Remote values: a JSON object of keys to texts, fetched over HTTP, then
// activated to be read. A fetch's continuation runs on the main thread.
class RemoteValues {
public:
    enum FetchStatus { Success = 0, Failure = 1, Pending = 2 };

    // A fetch younger than cacheSeconds is reused; 0 always fetches.
    // Without a client the fetch fails at the next Poll.
    void FetchAsync(HttpClient* client, const std::string& url, double cacheSeconds, double now,
                    std::function<void()> done);
    // Main thread, between frames: finishes a delivered fetch.
    void Poll();

    int LastFetchStatus() const { return status_; }
    const std::string& LastError() const { return error_; }
    // Makes the fetched values the ones read; false when nothing new was fetched.
    bool Activate();
    // The active value as text, "" when absent.
    std::string GetString(const std::string& key) const;

private:
    int status_ = Pending;
    std::string error_;
    HttpRequest request_;
    std::string url_;
    enum class Waiting { Nothing, Http, NoClient, Cache };
    Waiting waiting_ = Waiting::Nothing;
    std::function<void()> done_;
    double fetchedAt_ = -1;
    bool haveFetched_ = false;
    std::map<std::string, std::string> fetched_, active_;
};

}  // namespace services
