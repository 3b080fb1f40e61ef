#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace app {

// How long each frame's work took (wall clock, without the wait for the
// display), kept for the whole run and for the last few seconds.
class FrameStats {
public:
    struct Figures {
        size_t frames = 0;
        double fps = 0;  // frames per second of wall clock
        double p50Ms = 0, p99Ms = 0, maxMs = 0;
    };
    static constexpr double kRecentSeconds = 5;

    // One frame: its work and the wall-clock moment it ended, in seconds.
    void Add(double workSeconds, double endedAt);
    Figures Recent() const;
    Figures Whole() const;
    // "60 fps  work p50 0.41 ms  p99 1.20 ms" over the recent frames.
    std::string OverlayText() const;
    // One line for the end of a run.
    std::string RunLine() const;

private:
    static Figures Of(std::vector<double> work, double seconds);

    std::vector<double> work_, endedAt_;
    double firstStart_ = -1;
};

}  // namespace app
