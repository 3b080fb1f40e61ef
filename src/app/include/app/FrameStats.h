#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace app {

// How long each frame's work took (wall clock, without the wait for the
// display), for the whole run and for the last few seconds. A run of any
// length keeps the same memory: the whole run as a histogram of microseconds
// (milliseconds past 100 ms), the last seconds as they came.
class FrameStats {
public:
    struct Figures {
        size_t frames = 0;
        double fps = 0;  // frames per second of wall clock
        double p50Ms = 0, p99Ms = 0, maxMs = 0;
    };
    static constexpr double kRecentSeconds = 5;
    static constexpr size_t kRecentFrames = 8192;  // at most, however fast the frames

    FrameStats();
    // One frame: its work and the wall-clock moment it ended, in seconds.
    void Add(double workSeconds, double endedAt);
    Figures Recent() const;
    Figures Whole() const;
    // "60 fps  work p50 0.41 ms  p99 1.20 ms" over the recent frames.
    std::string OverlayText() const;
    // One line for the end of a run.
    std::string RunLine() const;

private:
    struct Frame {
        double work, endedAt;
    };
    static size_t Bucket(double workSeconds);
    static double BucketMs(size_t bucket);
    double RankMs(double share) const;

    std::vector<uint32_t> histogram_;
    size_t frames_ = 0;
    double maxWork_ = 0, firstStart_ = -1, lastEnd_ = 0;
    std::deque<Frame> recent_;
};

}  // namespace app
