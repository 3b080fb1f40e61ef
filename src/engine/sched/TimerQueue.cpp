#include "engine/sched/TimerQueue.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {
// (due, order) as one unsigned number: the heaps then sift without
// unpredictable branches. Doubles map onto integers in their own order.
unsigned __int128 Rank(const TimerQueue::Entry& e) {
    uint64_t u = std::bit_cast<uint64_t>(e.due);
    u = (u >> 63) ? ~u : (u | (uint64_t{1} << 63));
    return (static_cast<unsigned __int128>(u) << 64) | e.order;
}
struct Later {
    bool operator()(const TimerQueue::Entry& a, const TimerQueue::Entry& b) const {
        return Rank(a) > Rank(b);
    }
};
struct Earlier {
    bool operator()(const TimerQueue::Entry& a, const TimerQueue::Entry& b) const {
        return Rank(a) < Rank(b);
    }
};
}  // namespace

TimerQueue::TimerQueue() : ring_(kBuckets) {}

int64_t TimerQueue::BucketOf(double due) {
    double b = std::floor(due / kWidth);
    if (!(b < 4e18)) return INT64_MAX / 2;  // also NaN
    if (b < -4e18) return INT64_MIN / 2;
    return static_cast<int64_t>(b);
}

void TimerQueue::Place(const Entry& e) {
    int64_t b = BucketOf(e.due);
    if (b <= cursor_) {
        // These come in order nearly always (zero waits, in turn).
        if (late_.size() == lateHead_ || !Earlier{}(e, late_.back()))
            late_.push_back(e);
        else
            late_.insert(std::upper_bound(late_.begin() + static_cast<std::ptrdiff_t>(lateHead_), late_.end(),
                                          e, Earlier{}),
                         e);
    } else if (b < cursor_ + kBuckets) {
        Bucket& bucket = ring_[static_cast<size_t>(b & (kBuckets - 1))];
        if (bucket.tail < 0 || blocks_[bucket.tail].count == kBlock) {
            int32_t block = TakeBlock();
            if (bucket.tail < 0)
                bucket.head = block;
            else
                blocks_[bucket.tail].next = block;
            bucket.tail = block;
        }
        Block& last = blocks_[bucket.tail];
        last.items[last.count++] = e;
        ++ringCount_;
    } else {
        far_.push_back(e);
        std::push_heap(far_.begin(), far_.end(), Later{});
    }
}

int32_t TimerQueue::TakeBlock() {
    int32_t block;
    if (!freeBlocks_.empty()) {
        block = freeBlocks_.back();
        freeBlocks_.pop_back();
    } else {
        block = static_cast<int32_t>(blocks_.size());
        blocks_.emplace_back();
    }
    blocks_[block].next = -1;
    blocks_[block].count = 0;
    return block;
}

void TimerQueue::Push(const Entry& e) {
    Entry x = e;
    if (std::isnan(x.due)) x.due = HUGE_VAL;
    Place(x);
    ++size_;
}

// Moves the cursor onto the next bucket that can hold anything, at most to
// target, and makes that bucket the run.
void TimerQueue::Step(int64_t target) {
    if (ringCount_ == 0) {
        int64_t next = far_.empty() ? target : std::min(target, BucketOf(far_.front().due));
        cursor_ = std::max(cursor_, next - 1);
    }
    ++cursor_;
    Bucket& bucket = ring_[static_cast<size_t>(cursor_ & (kBuckets - 1))];
    run_.clear();
    head_ = 0;
    for (int32_t block = bucket.head; block >= 0;) {
        const Block& b = blocks_[block];
        run_.insert(run_.end(), b.items, b.items + b.count);
        freeBlocks_.push_back(block);
        block = b.next;
    }
    bucket = Bucket{};
    ringCount_ -= run_.size();
    // Entries mostly arrive in order already (a batch started together).
    if (!std::is_sorted(run_.begin(), run_.end(), Earlier{})) std::sort(run_.begin(), run_.end(), Earlier{});
    while (!far_.empty() && BucketOf(far_.front().due) < cursor_ + kBuckets) {
        std::pop_heap(far_.begin(), far_.end(), Later{});
        Entry e = far_.back();
        far_.pop_back();
        Place(e);
    }
}

bool TimerQueue::PopDue(double now, Entry& out) {
    // Everything in later buckets is due after the run and the late entries,
    // so the cursor only moves on once both are empty.
    int64_t target = BucketOf(now);
    while (head_ == run_.size() && lateHead_ == late_.size() && cursor_ < target) Step(target);
    bool haveRun = head_ < run_.size(), haveLate = lateHead_ < late_.size();
    bool fromRun = haveRun && !(haveLate && Earlier{}(late_[lateHead_], run_[head_]));
    if (fromRun) {
        if (run_[head_].due > now) return false;
        out = run_[head_++];
    } else {
        if (!haveLate || late_[lateHead_].due > now) return false;
        out = late_[lateHead_++];
        if (lateHead_ == late_.size()) {
            late_.clear();
            lateHead_ = 0;
        }
    }
    --size_;
    return true;
}

void TimerQueue::Clear() {
    for (auto& bucket : ring_) bucket = Bucket{};
    blocks_.clear();
    freeBlocks_.clear();
    run_.clear();
    head_ = 0;
    late_.clear();
    lateHead_ = 0;
    far_.clear();
    ringCount_ = 0;
    size_ = 0;
}

}  // namespace engine
