#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/sched/TimerQueue.h"

using engine::TimerQueue;

namespace {

// Checks the queue against a plain list: every pop must give the earliest
// (due, order) among the entries due, and nothing while none is.
class Reference {
public:
    void Push(TimerQueue& q, double due) {
        TimerQueue::Entry e{due, order_++, 0, 0, 0};
        q.Push(e);
        if (std::isnan(e.due)) e.due = HUGE_VAL;
        live_.push_back(e);
    }
    // Pops everything due at now from both and compares.
    void Drain(TimerQueue& q, double now) {
        for (;;) {
            auto best = std::min_element(live_.begin(), live_.end(), [](const auto& a, const auto& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
            bool expect = best != live_.end() && best->due <= now;
            TimerQueue::Entry got{};
            bool popped = q.PopDue(now, got);
            ASSERT_EQ(popped, expect) << "at " << now;
            if (!popped) return;
            ASSERT_EQ(got.order, best->order) << "at " << now;
            live_.erase(best);
        }
    }
    size_t Size() const { return live_.size(); }

private:
    std::vector<TimerQueue::Entry> live_;
    uint64_t order_ = 0;
};

TEST(CoreTimerQueue, TakesEntriesInOrderOfDueThenScheduling) {
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> delay(0, 3);
        TimerQueue q;
        Reference ref;
        double now = 0;
        for (int frame = 0; frame < 2000; ++frame) {
            int pushes = static_cast<int>(rng() % 6);
            for (int i = 0; i < pushes; ++i) {
                switch (rng() % 8) {
                    case 0:
                        ref.Push(q, now);
                        break;  // due at once
                    case 1:
                        ref.Push(q, now + 0.5);
                        break;  // the same due as others
                    case 2:
                        ref.Push(q, now + 9 + delay(rng) * 5);
                        break;  // beyond the ring
                    case 3:
                        ref.Push(q, now - 1);
                        break;  // already late
                    default:
                        ref.Push(q, now + delay(rng));
                        break;
                }
            }
            // Mostly frame-sized steps, now and then a long stall.
            now += rng() % 200 == 0 ? 20.0 : 1 / 60.0 * (rng() % 3);
            ref.Drain(q, now);
            if (HasFatalFailure()) return;
            ASSERT_EQ(q.Size(), ref.Size());
        }
    }
}

TEST(CoreTimerQueue, OddDueTimes) {
    TimerQueue q;
    Reference ref;
    ref.Push(q, std::nan(""));
    ref.Push(q, HUGE_VAL);
    ref.Push(q, 1e300);
    ref.Push(q, -1e300);
    ref.Push(q, 0);
    ref.Drain(q, 0);
    ref.Drain(q, 1e9);
    EXPECT_EQ(q.Size(), 3u);
    q.Clear();
    EXPECT_EQ(q.Size(), 0u);
    TimerQueue::Entry e{};
    EXPECT_FALSE(q.PopDue(1e9, e));
}

}  // namespace
