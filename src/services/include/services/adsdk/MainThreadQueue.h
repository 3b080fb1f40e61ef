#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace services {

// Work posted from any thread, run on the main thread when its owner drains
// the queue between frames. Work posted while draining waits for the next drain.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

}  // namespace services
