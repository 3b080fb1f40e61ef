/*
 * Turns the work time of each frame into two sets of figures: whole-run ones read off a fixed-size
 * histogram, and recent ones sorted from a short window of frames. Add feeds both, and the two
 * text methods format the results. Memory stays bounded however long the run lasts, at the price
 * of whole-run percentiles rounded to a bucket; the maximum is kept exactly.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {
constexpr size_t kFineBuckets = 100'000;  // 1 µs each, up to 100 ms
constexpr size_t kCoarseBuckets = 9'900;  // 1 ms each, up to 10 s; the last takes the rest

// Nearest rank: the smallest value at or above that share of the frames.
size_t Rank(double share, size_t count) {
    // Clamped to 1..count so that rank - 1 is a valid index: of 10 frames, a share of 0.99 gives
    // ceil(9.9) = 10. The count must be at least 1, so both callers return early when there are no
    // frames.
    return std::clamp<size_t>(static_cast<size_t>(std::ceil(share * static_cast<double>(count))), 1, count);
}
}  // namespace

FrameStats::FrameStats() : histogram_(kFineBuckets + kCoarseBuckets, 0) {}

size_t FrameStats::Bucket(double workSeconds) {
    const double us = std::max(0.0, std::round(workSeconds * 1e6));
    if (us < kFineBuckets) return static_cast<size_t>(us);
    // The coarse buckets begin where the fine ones end, hence the 100: 0.25 s is 250 ms, stored at
    // 100,000 + 150, which BucketMs turns back into 250.
    const double ms = std::round(workSeconds * 1e3) - 100;
    return kFineBuckets + std::min(static_cast<size_t>(std::max(0.0, ms)), kCoarseBuckets - 1);
}

double FrameStats::BucketMs(size_t bucket) {
    return bucket < kFineBuckets ? static_cast<double>(bucket) / 1000
                                 : 100 + static_cast<double>(bucket - kFineBuckets);
}

void FrameStats::Add(double workSeconds, double endedAt) {
    // A negative start means none is stored yet. Taking the first frame's start rather than its
    // end puts its own time into the span that Whole divides by.
    if (firstStart_ < 0) firstStart_ = endedAt - workSeconds;
    ++histogram_[Bucket(workSeconds)];
    ++frames_;
    maxWork_ = std::max(maxWork_, workSeconds);
    lastEnd_ = endedAt;
    recent_.push_back({workSeconds, endedAt});
    // One frame from before the window stays, as the start of its span.
    while (recent_.size() > kRecentFrames ||
           (recent_.size() > 1 && recent_[1].endedAt <= endedAt - kRecentSeconds))
        recent_.pop_front();
}

double FrameStats::RankMs(double share) const {
    const size_t want = Rank(share, frames_);
    size_t seen = 0;
    // Counts up from the shortest times: with 3, 5 and 2 frames in the first buckets and a share
    // of 0.5, rank 5 is reached in the second.
    for (size_t b = 0; b < histogram_.size(); ++b)
        if ((seen += histogram_[b]) >= want) return BucketMs(b);
    return maxWork_ * 1000;
}

FrameStats::Figures FrameStats::Whole() const {
    Figures f;
    f.frames = frames_;
    if (!frames_) return f;
    f.p50Ms = RankMs(0.5);
    f.p99Ms = RankMs(0.99);
    f.maxMs = maxWork_ * 1000;
    const double seconds = lastEnd_ - firstStart_;
    f.fps = seconds > 0 ? static_cast<double>(frames_) / seconds : 0;
    return f;
}

FrameStats::Figures FrameStats::Recent() const {
    Figures f;
    if (recent_.empty()) return f;
    const double from = recent_.back().endedAt - kRecentSeconds;
    // The span from the end of the frame before the window, so one frame a second reads as 1 fps.
    size_t first = 0;
    while (first < recent_.size() && recent_[first].endedAt <= from) ++first;
    std::vector<double> work;
    work.reserve(recent_.size() - first);
    for (size_t i = first; i < recent_.size(); ++i) work.push_back(recent_[i].work);
    if (work.empty()) return f;
    std::sort(work.begin(), work.end());
    f.frames = work.size();
    f.p50Ms = work[Rank(0.5, work.size()) - 1] * 1000;
    f.p99Ms = work[Rank(0.99, work.size()) - 1] * 1000;
    f.maxMs = work.back() * 1000;
    // Without an earlier frame to start from, the span begins at the run's start if no frame has
    // been dropped yet, otherwise at the window's edge.
    const double start =
        first > 0 ? recent_[first - 1].endedAt : (frames_ == recent_.size() ? firstStart_ : from);
    const double seconds = recent_.back().endedAt - start;
    f.fps = seconds > 0 ? static_cast<double>(work.size()) / seconds : 0;
    return f;
}

std::string FrameStats::OverlayText() const {
    Figures f = Recent();
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.0f fps  work p50 %.2f ms  p99 %.2f ms", f.fps, f.p50Ms, f.p99Ms);
    return buf;
}

std::string FrameStats::RunLine() const {
    Figures f = Whole();
    char buf[160];
    std::snprintf(buf, sizeof buf, "%zu frames, %.1f fps, frame work p50 %.3f ms, p99 %.3f ms, max %.3f ms",
                  f.frames, f.fps, f.p50Ms, f.p99Ms, f.maxMs);
    return buf;
}

}  // namespace app
