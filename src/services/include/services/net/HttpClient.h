#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace services {

// What a GET came back with. `done` turns true only when the owner hands the
// results over (HttpClient::Deliver), never behind the main thread's back.
struct HttpResponse {
    bool done = false;
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;  // why it failed, empty when ok
};

struct HttpSettings {
    long connectTimeoutMs = 3000;
    long totalTimeoutMs = 10000;
    std::size_t maxBodyBytes = 1u << 20;
    long maxRedirects = 3;
};

using HttpRequest = std::shared_ptr<const HttpResponse>;

// Asynchronous GETs on one worker thread that drives every transfer at once.
// Get never blocks; Deliver, called on the main thread between frames, marks
// the finished requests done.
class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http:// and https:// addresses are fetched; anything else ends
    // with an error at the next Deliver. Dropping every copy of the returned
    // request abandons its transfer.
    HttpRequest Get(const std::string& url);
    void Deliver();

    // Requests started and not yet delivered.
    std::size_t Pending() const;
    const HttpSettings& Settings() const { return settings_; }

    static bool IsFetchableUrl(const std::string& url);

private:
    struct Job {
        std::string url;
        std::shared_ptr<HttpResponse> target;
        HttpResponse result;
    };
    void Worker();
    void Finish(std::unique_ptr<Job> job);

    HttpSettings settings_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> queued_;    // waiting for the worker
    std::vector<std::unique_ptr<Job>> finished_;  // waiting for Deliver
    std::size_t pending_ = 0;                     // main thread only
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::thread worker_;
};

}  // namespace services
