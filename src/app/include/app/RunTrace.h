#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace app {

// A compact record of a run, one JSON line per frame: the frame, the hero
// ("hero": [x, y, condition, movement]), every awake character (objects
// with health whose body is awake: "awake": {path: [x, y, hp, state]}) and
// the level's counters ("swords", "stars", "points"). Positions to the
// millimetre, so a replay of one script writes the same text.
nlohmann::json TraceFrame(engine::World& world, long frame);

// Where two traces first differ: the frame, the object and the field, and
// both values; nothing when they are the same.
struct TraceDivergence {
    long frame = 0;
    std::string object;  // "hero", a character's path, or "" for a counter
    std::string field;
    std::string before, after;  // as written in the first trace and the second
};
std::optional<TraceDivergence> FirstTraceDivergence(const std::string& first, const std::string& second);
// "frame 812 (13.53 s): 'Level/Enemies/Snail' x: 14.203 in the first, 14.251 in the second"
std::string FormatDivergence(const TraceDivergence& d, const std::string& first = "the first",
                             const std::string& second = "the second");

// FNV-1a, 64 bits, as 16 hex digits: short enough to keep beside a script.
std::string TraceDigest(const std::string& trace);
// Traces repeat themselves from frame to frame; kept packed, a tenth of their size.
inline constexpr size_t kMaxTraceBytes = size_t(256) << 20;
// The 64-bit FNV-1a hash of the bytes: the same on every platform.
uint64_t Fnv1a(std::string_view bytes);

// `hilt trace diff A B`: the first divergence, or that they are the same.
// 0 when the same, 1 when they differ, 2 when a file cannot be read.
int RunTraceDiffCommand(const std::string& first, const std::string& second);

}  // namespace app
