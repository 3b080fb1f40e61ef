#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

// The hero's path through one run, a sample per physics step: position,
// facing and the animation frame shown. Positions keep 1/100 of a unit.
// Encoded as deltas in a few bytes a step, then base64 for the save; at most
// kMaxSteps steps (10 minutes), so a ghost costs at most a few hundred kB.
class GhostPath {
public:
    static constexpr size_t kMaxSteps = 30000;
    static constexpr size_t kMaxFrames = 255;
    static constexpr float kUnit = 0.01f;

    struct Sample {
        int32_t x = 0, y = 0;  // in kUnit
        uint8_t frame = 0;     // index into Frames()
        bool flip = false;
        bool hidden = false;  // no hero to follow in that step
    };

    // False once the path is full (or has too many frame names): it no
    // longer follows the run, so it must not be kept.
    bool Add(engine::Vec2 position, bool flip, const std::string& frame);
    bool AddHidden();
    bool Full() const { return full_; }

    size_t Steps() const { return samples_.size(); }
    const Sample& At(size_t step) const { return samples_[step]; }
    engine::Vec2 PositionAt(size_t step) const;
    const std::vector<std::string>& Frames() const { return frames_; }

    std::string Encode() const;
    // Anything malformed, too long or cut short is refused whole.
    static bool Decode(const std::string& text, GhostPath& out, std::string* error = nullptr);

private:
    bool Push(const Sample& s);

    std::vector<std::string> frames_;
    std::vector<Sample> samples_;
    bool full_ = false;
};

}  // namespace game
