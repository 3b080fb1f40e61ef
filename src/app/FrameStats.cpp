#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

void FrameStats::Add(double workSeconds, double endedAt) {
    if (firstStart_ < 0) firstStart_ = endedAt - workSeconds;
    work_.push_back(workSeconds);
    endedAt_.push_back(endedAt);
}

FrameStats::Figures FrameStats::Of(std::vector<double> work, double seconds) {
    Figures f;
    f.frames = work.size();
    if (work.empty()) return f;
    std::sort(work.begin(), work.end());
    // Nearest rank: the smallest value at or above that share of the frames.
    auto rank = [&](double share) {
        size_t i = static_cast<size_t>(std::ceil(share * static_cast<double>(work.size())));
        return work[std::clamp<size_t>(i, 1, work.size()) - 1] * 1000;
    };
    f.p50Ms = rank(0.5);
    f.p99Ms = rank(0.99);
    f.maxMs = work.back() * 1000;
    f.fps = seconds > 0 ? static_cast<double>(work.size()) / seconds : 0;
    return f;
}

FrameStats::Figures FrameStats::Whole() const {
    return Of(work_, endedAt_.empty() ? 0 : endedAt_.back() - firstStart_);
}

FrameStats::Figures FrameStats::Recent() const {
    if (endedAt_.empty()) return {};
    const double from = endedAt_.back() - kRecentSeconds;
    size_t first =
        static_cast<size_t>(std::upper_bound(endedAt_.begin(), endedAt_.end(), from) - endedAt_.begin());
    std::vector<double> recent(work_.begin() + static_cast<std::ptrdiff_t>(first), work_.end());
    // The span from the end of the frame before the window, so one frame a second reads as 1 fps.
    const double start = first > 0 ? endedAt_[first - 1] : firstStart_;
    return Of(std::move(recent), endedAt_.back() - start);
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
