/*
 * Fetches http and https addresses on one worker thread and hands results back when Deliver is
 * called. Get queues a job, Worker runs it through a curl multi handle and Finish puts it on the
 * finished list; Deliver then copies the outcome into the response the caller already holds. The
 * mutex guards the two lists and the stop flag, and the worker never writes to the caller's
 * response. A caller therefore sees done only after a Deliver.
 */
#include "services/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace services {

namespace {

// Curl keeps raw pointers to this object and its errorText, so it is allocated on its own and
// stays put when the running list grows.
struct Transfer {
    std::string* body = nullptr;
    std::size_t cap = 0;
    bool overflow = false;
    char errorText[CURL_ERROR_SIZE]{};
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Checked before appending, so the body never exceeds the cap: with a cap of 1000 and 900
    // bytes held, a block of 200 is refused whole, while one of 100 still fits.
    if (t->body->size() + n > t->cap) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body->append(data, n);
    return n;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string CapText(std::size_t cap) {
    return "the response body is larger than the " + std::to_string(cap) + " bytes allowed";
}

}  // namespace

bool HttpClient::IsFetchableUrl(const std::string& url) {
    std::string l = Lower(url.substr(0, 8));
    bool scheme = l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
    if (!scheme) return false;
    // Spaces, control characters and bytes beyond ASCII are refused, so such characters must
    // arrive percent-encoded.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
    return true;
}

HttpClient::HttpClient(HttpSettings settings) : settings_(settings) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // The multi handle must exist before the thread starts, since Worker reads it at once.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { Worker(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Ends the worker's poll early. The join must come before the cleanup because the worker uses
    // the multi handle until it returns.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequest HttpClient::Get(const std::string& url) {
    auto job = std::make_unique<Job>();
    job->url = url;
    job->target = std::make_shared<HttpResponse>();
    // The caller's handle is taken now, because job is moved away below and is then empty.
    HttpRequest request = job->target;
    ++pending_;
    if (!IsFetchableUrl(url)) {
        // A refusal travels through the finished list too, so the caller learns of it from Deliver
        // like any other failure.
        job->result.error = "refused to fetch '" + url + "': only http:// and https:// addresses";
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(job));
        return request;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return request;
}

void HttpClient::Deliver() {
    std::vector<std::unique_ptr<Job>> done;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short; the results are moved out while the worker is free to add
        // more.
        done.swap(finished_);
    }
    for (auto& job : done) {
        *job->target = std::move(job->result);
        // Set after the move, which overwrites the whole response including this flag.
        job->target->done = true;
        --pending_;
    }
}

std::size_t HttpClient::Pending() const {
    return pending_;
}

void HttpClient::Finish(std::unique_ptr<Job> job) {
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(job));
}

void HttpClient::Worker() {
    auto* multi = static_cast<CURLM*>(multi_);
    struct Running {
        std::unique_ptr<Job> job;
        std::unique_ptr<Transfer> transfer;
    };
    std::vector<std::pair<CURL*, Running>> running;
    for (;;) {
        std::vector<std::unique_ptr<Job>> incoming;
        {
            std::lock_guard lock(mutex_);
            // Jobs still queued or running at this point are dropped, and their responses never
            // become done.
            if (stopping_) break;
            incoming.swap(queued_);
        }
        for (auto& job : incoming) {
            CURL* easy = curl_easy_init();
            auto t = std::make_unique<Transfer>();
            t->body = &job->result.body;
            t->cap = settings_.maxBodyBytes;
            curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
            curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
            // Redirects have their own protocol list, so a server cannot send the transfer on to
            // another scheme such as file.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, settings_.maxRedirects);
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, settings_.connectTimeoutMs);
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, settings_.totalTimeoutMs);
            // Stops early when the server states a size above the cap; OnBody catches bodies whose
            // size is not known beforehand.
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                             static_cast<curl_off_t>(settings_.maxBodyBytes));
            // Keeps curl from using signals for timeouts, which would affect the whole process
            // from this thread.
            curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
            curl_multi_add_handle(multi, easy);
            running.push_back({easy, Running{std::move(job), std::move(t)}});
        }
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Handle and result are copied out because msg is no longer valid once the handle is
            // removed from the multi handle.
            CURLcode code = msg->data.result;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if (it->first != easy) continue;
                Job& job = *it->second.job;
                Transfer& t = *it->second.transfer;
                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job.result.status);
                // To curl a 404 is a successful transfer, so the status has to be checked
                // separately.
                if (code == CURLE_OK && job.result.status >= 400) {
                    job.result.error = "HTTP " + std::to_string(job.result.status) + " from " + job.url;
                } else if (code == CURLE_OK) {
                    job.result.ok = true;
                } else if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
                    job.result.error = CapText(settings_.maxBodyBytes) + " (" + job.url + ")";
                } else {
                    // Curl does not fill the buffer for every failure; the general text for the
                    // code stands in when it is empty.
                    job.result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
                    job.result.error += " (" + job.url + ")";
                }
                if (!job.result.ok) job.result.body.clear();
                curl_multi_remove_handle(multi, easy);
                curl_easy_cleanup(easy);
                Finish(std::move(it->second.job));
                running.erase(it);
                break;
            }
        }
        // A request nobody holds any more (its loader left with its scene) is dropped.
        for (auto it = running.begin(); it != running.end();) {
            // The job itself holds one reference, so a count of 1 means that the caller has let
            // go.
            if (it->second.job->target.use_count() > 1) {
                ++it;
                continue;
            }
            curl_multi_remove_handle(multi, it->first);
            curl_easy_cleanup(it->first);
            it->second.job->result.error = "abandoned";
            // Abandoned jobs also pass through Finish, since Deliver is where the pending count
            // goes down.
            Finish(std::move(it->second.job));
            it = running.erase(it);
        }
        // Waits at most 100 ms unless there is traffic or a wakeup, so abandoned requests are
        // noticed even on a silent connection.
        curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    for (auto& r : running) {
        curl_multi_remove_handle(multi, r.first);
        curl_easy_cleanup(r.first);
    }
}

}  // namespace services
