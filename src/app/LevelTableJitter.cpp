/*
 * Keeps win counts of jittered runs, grouped by level and then by threshold, and moves them
 * between JSON text and memory. ReadJitterRecord loads a file through ParseJitterRecord, which
 * refuses malformed entries, and JitterRecordJson writes the same shape back. JitterRate looks a
 * count up by the text JitterThresholdKey makes, so an entry is found only if it was stored under
 * that same trimmed form.
 */
#include "app/LevelTableJitter.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/data/Resources.h"

namespace app {

using nlohmann::json;

// Three decimals, then trailing zeros and a bare point are cut: 0.05 becomes "0.050" and then
// "0.05", while 1.0 becomes "1.000", "1." and then "1". Thresholds that round to the same
// thousandth share a key.
std::string JitterThresholdKey(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    std::string key = buf;
    while (key.size() > 1 && key.back() == '0') key.pop_back();
    if (key.back() == '.') key.pop_back();
    return key;
}

bool ParseJitterRecord(const std::string& text, JitterRecord& record, std::string& error) {
    record.clear();
    // With exceptions turned off, bad syntax yields a discarded value, which is no object either,
    // so both cases end in the error below.
    const json root = json::parse(text, nullptr, false);
    if (!root.is_object()) {
        error = "not a JSON object of levels";
        return false;
    }
    for (const auto& [level, thresholds] : root.items()) {
        if (!thresholds.is_object()) {
            error = "'" + level + "' is not an object of thresholds";
            return false;
        }
        for (const auto& [key, r] : thresholds.items()) {
            const std::string where = "'" + level + "' at " + key;
            if (!r.is_object() || !r.contains("won") || !r.contains("runs") ||
                !r["won"].is_number_integer() || !r["runs"].is_number_integer()) {
                error = where + ": needs whole numbers 'won' and 'runs'";
                return false;
            }
            JitterResult result;
            result.won = r["won"].get<int>();
            result.runs = r["runs"].get<int>();
            // Requiring at least one run keeps 0/0 out of the record.
            if (result.runs < 1 || result.won < 0 || result.won > result.runs) {
                error = where + ": 'won' must be from 0 to 'runs', and 'runs' at least 1";
                return false;
            }
            // The seed is optional, and without it the result keeps its default. A negative number
            // is not stored as unsigned by the parser, so it is refused.
            if (r.contains("seed")) {
                if (!r["seed"].is_number_unsigned()) {
                    error = where + ": 'seed' must be a whole number";
                    return false;
                }
                result.seed = r["seed"].get<uint64_t>();
            }
            record[level][key] = result;
        }
    }
    return true;
}

bool ReadJitterRecord(const std::string& path, JitterRecord& record, std::string& error) {
    record.clear();
    std::error_code ec;
    // A file that does not exist yet counts as an empty record, not as a failure.
    if (!std::filesystem::exists(path, ec)) return true;
    std::string text;
    if (!engine::Resources::ReadTextFile(path, text, error)) return false;
    if (ParseJitterRecord(text, record, error)) return true;
    error = path + ": " + error;
    return false;
}

std::string JitterRecordJson(const JitterRecord& record) {
    json root = json::object();
    for (const auto& [level, thresholds] : record)
        for (const auto& [key, r] : thresholds)
            root[level][key] = {{"won", r.won}, {"runs", r.runs}, {"seed", r.seed}};
    return root.dump(2) + "\n";
}

std::string JitterRate(const JitterRecord& record, const std::string& level, double seconds) {
    auto l = record.find(level);
    if (l == record.end()) return "–";
    auto r = l->second.find(JitterThresholdKey(seconds));
    if (r == l->second.end()) return "–";
    return std::to_string(r->second.won) + "/" + std::to_string(r->second.runs);
}

}  // namespace app
