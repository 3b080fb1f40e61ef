#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The scheduler's due times: a ring of short buckets covering the next
// seconds and a heap for waits beyond, so a wait costs about the same with
// ten or a hundred thousand others pending. Entries come out in order of due
// time, then of scheduling. Buckets are chains of small shared blocks, so the
// memory follows the number of pending entries and, once it has reached its
// highest, pushing and popping allocate nothing.
class TimerQueue {
public:
    struct Entry {
        double due;
        uint64_t order;
        uint32_t slot;
        uint32_t gen;
        uint8_t kind;
    };

    TimerQueue();
    void Push(const Entry& e);
    // Takes the earliest entry due at `now`; false when none is.
    bool PopDue(double now, Entry& out);
    void Clear();
    size_t Size() const { return size_; }
    // An entry soon to come out (k places after the next), or null; a hint
    // for fetching what it will touch ahead of time.
    const Entry* Ahead(size_t k) const { return head_ + k < run_.size() ? &run_[head_ + k] : nullptr; }

private:
    // Buckets are short and drained one at a time, so the entries of the
    // current one are few; they are sorted once, then taken in turn.
    static constexpr double kWidth = 1.0 / 1024;  // seconds per bucket
    static constexpr int64_t kBuckets = 8192;     // 8 s ahead; a power of two
    static constexpr uint32_t kBlock = 8;         // entries per block
    struct Block {
        int32_t next = -1;
        uint32_t count = 0;
        Entry items[kBlock];
    };
    struct Bucket {
        int32_t head = -1, tail = -1;
    };
    static int64_t BucketOf(double due);
    void Step(int64_t target);
    void Place(const Entry& e);
    int32_t TakeBlock();

    std::vector<Bucket> ring_;
    std::vector<Block> blocks_;
    std::vector<int32_t> freeBlocks_;
    std::vector<Entry> run_;  // the drained bucket, sorted, taken from head_
    size_t head_ = 0;
    std::vector<Entry> late_;  // entries pushed into buckets already drained, sorted, taken from lateHead_
    size_t lateHead_ = 0;
    std::vector<Entry> far_;  // heap of the entries beyond the ring
    int64_t cursor_ = 0;
    size_t ringCount_ = 0;
    size_t size_ = 0;
};

}  // namespace engine
