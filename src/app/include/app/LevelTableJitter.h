#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace app {

// How often a level's script won when every press and release was moved by
// up to some seconds: what `hilt levels check --play --jitter S --record
// FILE` keeps, so the levels table shows measured rates without replaying.
struct JitterResult {
    int won = 0;
    int runs = 0;
    uint64_t seed = 1;
};

// Where the shipped levels' rates are kept, under the content folder.
inline constexpr const char* kJitterRecordFile = "levels/jitter.json";

// Level name -> threshold ("0.08") -> result.
using JitterRecord = std::map<std::string, std::map<std::string, JitterResult>>;

// The threshold's key: the seconds without trailing zeros ("0.08", "0.125").
std::string JitterThresholdKey(double seconds);

// An absent file reads as an empty record; a malformed one is an error.
bool ReadJitterRecord(const std::string& path, JitterRecord& record, std::string& error);
bool ParseJitterRecord(const std::string& text, JitterRecord& record, std::string& error);
std::string JitterRecordJson(const JitterRecord& record);

// "7/8", or "–" when the level has no result at that threshold.
std::string JitterRate(const JitterRecord& record, const std::string& level, double seconds);

}  // namespace app
