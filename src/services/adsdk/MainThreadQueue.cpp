/*
 * Collects work from any thread and runs it on the thread that calls Drain.
 */
#include "services/adsdk/MainThreadQueue.h"

namespace services {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        // Taking the list and releasing the lock lets work call Post without deadlock; what it
        // posts waits for the next Drain.
        now.swap(posted_);
    }
    for (auto& work : now) work();
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return posted_.empty();
}

}  // namespace services
