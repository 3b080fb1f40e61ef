/*
 * Keeps the best time, fewest deaths and most coins of each level as a JSON record in the
 * preferences, plus play totals over all levels. StoreWin reads the old record through Get, merges
 * the new run into it and returns both states for the victory line. In a record, -1 stands for no
 * value yet.
 */
#include "game/state/LevelRecords.h"

#include <nlohmann/json.hpp>

#include "engine/locale/FillIn.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/state/Counter.h"
#include "game/state/LevelKeys.h"

namespace game {

namespace {

// A missing, non-integer, negative or too large value reads as -1, so a damaged field counts as
// not yet set and the next win fills it.
int32_t Field(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return -1;
    const int64_t v = it->get<int64_t>();
    return v < 0 || v > INT32_MAX ? -1 : static_cast<int32_t>(v);
}

// A smaller value is better when `lower`; -1 is no value yet.
int32_t Better(int32_t old, int32_t now, bool lower) {
    if (old < 0) return now;
    return lower ? std::min(old, now) : std::max(old, now);
}

}  // namespace

LevelRecord LevelRecords::Get(engine::Prefs& prefs, int level) {
    const std::string key = LevelKeys::ProfileEntry(level);
    if (!prefs.HasRecord(kTable, key)) return {};
    // With exceptions off, bad JSON gives a discarded value, which fails the object test below.
    nlohmann::json j = nlohmann::json::parse(prefs.GetRecord(kTable, key), nullptr, false);
    if (!j.is_object()) {
        engine::Log::Warn("level record " + key + " cannot be read; counted as none");
        return {};
    }
    LevelRecord r;
    r.bestFrames = Field(j, "time");
    r.fewestDeaths = Field(j, "deaths");
    r.mostCoins = Field(j, "coins");
    return r;
}

// Each field is judged alone, so the record can mix runs: 1500 frames, 0 deaths and 40 coins,
// followed by a run of 1400, 2 and 55, become 1400, 0 and 55.
WinOutcome LevelRecords::StoreWin(engine::Prefs& prefs, int level, int32_t frames, int32_t deaths,
                                  int32_t coins) {
    WinOutcome out;
    out.frames = std::max(frames, 0);
    out.before = Get(prefs, level);
    out.after.bestFrames = Better(out.before.bestFrames, out.frames, true);
    out.after.fewestDeaths = Better(out.before.fewestDeaths, std::max(deaths, 0), true);
    out.after.mostCoins = Better(out.before.mostCoins, std::max(coins, 0), false);
    const std::string key = LevelKeys::ProfileEntry(level);
    // Fields a newer version added stay as they were.
    nlohmann::json j = nlohmann::json::object();
    if (prefs.HasRecord(kTable, key)) {
        nlohmann::json old = nlohmann::json::parse(prefs.GetRecord(kTable, key), nullptr, false);
        if (old.is_object()) j = std::move(old);
    }
    // Raises a missing or older version number but never lowers a newer one.
    if (!j.contains("v") || !j["v"].is_number_integer() || j["v"].get<int64_t>() < kVersion)
        j["v"] = kVersion;
    j["time"] = out.after.bestFrames;
    j["deaths"] = out.after.fewestDeaths;
    j["coins"] = out.after.mostCoins;
    prefs.SetRecord(kTable, key, j.dump());
    return out;
}

void LevelRecords::AddPlayed(engine::Prefs& prefs, int32_t frames, int32_t deaths) {
    // A negative saved total counts as zero before the addition.
    if (frames > 0) prefs.SetInt(STAT_FRAMES, SaturatingAdd(std::max(prefs.GetInt(STAT_FRAMES), 0), frames));
    if (deaths > 0) prefs.SetInt(STAT_DEATHS, SaturatingAdd(std::max(prefs.GetInt(STAT_DEATHS), 0), deaths));
}

std::string LevelRecords::FormatTime(int32_t frames) {
    if (frames < 0) return "--:--";
    // Widened to 64 bits because frames times 100 would overflow 32 bits beyond about 21 million
    // frames. The division drops any part of a hundredth.
    const int64_t hundredths = static_cast<int64_t>(frames) * 100 / kFramesPerSecond;
    // 7545 hundredths give 1 minute, 15 seconds and 45, shown as 1:15.45. Minutes have no upper
    // limit, as there is no hours part.
    const int64_t minutes = hundredths / 6000, seconds = hundredths / 100 % 60, rest = hundredths % 100;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld:%02lld.%02lld", static_cast<long long>(minutes),
                  static_cast<long long>(seconds), static_cast<long long>(rest));
    return buf;
}

std::string LevelRecords::VictoryLine(const WinOutcome& win) {
    if (win.NewBestTime()) return engine::FillIn("TIME {0}   NEW BEST!", {FormatTime(win.frames)});
    return engine::FillIn("TIME {0}   BEST {1}", {FormatTime(win.frames), FormatTime(win.after.bestFrames)});
}

std::string LevelRecords::BriefingLine(const LevelRecord& record) {
    if (!record.Won()) return "";
    return engine::FillIn("BEST {0}   DEATHS {1}   COINS {2}",
                          {FormatTime(record.bestFrames), std::to_string(record.fewestDeaths),
                           std::to_string(record.mostCoins)});
}

}  // namespace game
