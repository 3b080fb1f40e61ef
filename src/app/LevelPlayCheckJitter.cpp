/*
 * Plays each level's input script several times with the press and release times shifted at
 * random, and reports how many runs still win. RunLevelsJitter reads a level's script once, and
 * for each run has JitteredScript make a shifted copy from a seed of its own, writes the copy to a
 * scratch folder and plays it. If a record path is set, the record read at the start collects the
 * win rates and is written out again after each level played.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/LevelPlayCheck.h"
#include "app/LevelTableJitter.h"
#include "app/RunTrace.h"
#include "app/ScratchDataDir.h"
#include "engine/app/Random.h"
#include "engine/data/FileWrite.h"
#include "engine/data/Resources.h"

namespace app {

using nlohmann::json;

namespace {

// Presses and releases of one button closer than a frame would merge.
constexpr double kFrame = 1.0 / 60;

std::string Fixed(double v, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// From the map's file name, so a level is jittered alike whichever levels
// are checked with it.
uint64_t RunSeed(uint64_t seed, const std::string& map, int run) {
    // The run number is added to a large multiple of the seed, so neighbouring seeds share no
    // runs: before the xor, run 5 gives 1000008 for seed 1 and 2000011 for seed 2.
    return Fnv1a(std::filesystem::path(map).filename().string()) ^
           (seed * 1000003ull + static_cast<uint64_t>(run));
}

}  // namespace

// The same text, range and seed give the same copy. An empty result means failure only, since even
// an empty list is dumped as "[]".
std::string JitteredScript(const std::string& scriptText, double seconds, uint64_t seed, std::string& error) {
    // With exceptions turned off, malformed text parses to a discarded value, which then fails the
    // array test like any other wrong type.
    json events = json::parse(scriptText, nullptr, false);
    if (!events.is_array()) {
        error = "the script is not a list of events";
        return {};
    }
    engine::Random random(seed);
    // Keyed by button name alone, so a press and the release after it are held apart too.
    std::map<std::string, double> lastOfButton;
    for (json& e : events) {
        // Events of another shape stay in the list unchanged and draw no random number.
        if (!e.is_object() || !e.contains("t") || !e["t"].is_number()) continue;
        const char* kind = e.contains("press") ? "press" : e.contains("release") ? "release" : nullptr;
        if (!kind || !e[kind].is_string()) continue;
        double t =
            e["t"].get<double>() + random.Range(static_cast<float>(-seconds), static_cast<float>(seconds));
        t = std::max(t, 0.0);
        auto last = lastOfButton.find(e[kind].get<std::string>());
        // With 0.05 s of jitter, a press at 1.00 may move to 1.04 and its release at 1.05 to 1.02;
        // the release is then pushed to 1.04 + 1/60 and written as 1.057.
        if (last != lastOfButton.end()) t = std::max(t, last->second + kFrame);
        lastOfButton[e[kind].get<std::string>()] = t;
        e["t"] = std::round(t * 1000) / 1000;
    }
    return events.dump(1);
}

// Returns 0 only if every level won all its runs and no write of the record failed. A level
// without a script counts among the levels but not as won, so it makes the result 1.
int RunLevelsJitter(const std::vector<LevelToPlay>& levels, const PlaySettings& settings, std::ostream& out) {
    const int runs = std::max(settings.runs, 1);
    JitterRecord record;
    // Read before anything is played, because later writes put out the whole record, including
    // rates of levels not in this call.
    if (std::string error;
        !settings.recordPath.empty() && !ReadJitterRecord(settings.recordPath, record, error)) {
        out << "cannot record the win rates: " << error << "; nothing played\n";
        return 1;
    }
    bool recordFailed = false;
    std::string assists;
    // Two assists x and y become ", x and y", ready to follow the jitter in the heading.
    for (const std::string& a : settings.assists) assists += (assists.empty() ? ", " : " and ") + a;
    out << "each script played " << runs << " times, presses and releases moved up to "
        << Fixed(settings.jitter, 3) << " s" << (assists.empty() ? "" : assists + " on") << "\n";
    size_t full = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelToPlay& level = levels[i];
        const std::string name = level.scene.empty() ? level.map : level.scene;
        std::string original, unread;
        if (!engine::Resources::ReadTextFile(level.script, original, unread) || original.empty()) {
            out << name << ": no input script '" << level.script << "'\n";
            continue;
        }
        int won = 0;
        std::string lost;
        for (int run = 0; run < runs; ++run) {
            bool runWon = false;
            std::string verdict = RunIsolated(
                [&](bool& w) {
                    std::string error;
                    std::string text = JitteredScript(original, settings.jitter,
                                                      RunSeed(settings.seed, level.map, run), error);
                    if (text.empty()) return w = false, error;
                    ScratchDataDir scratch("levels-jitter");
                    std::error_code ec;
                    std::filesystem::create_directories(scratch.Path(), ec);
                    std::string path = scratch.Path() + "/script.input.json";
                    // The unnamed stream closes at the end of this statement, so the file is
                    // complete before PlayLevel opens it.
                    std::ofstream(path) << text;
                    LevelPlayResult r = PlayLevel(level, settings, path);
                    w = r.won;
                    return r.verdict;
                },
                name, runWon);
            if (runWon) {
                ++won;
            } else {
                // The script's own file name says nothing here: a jittered copy was played.
                std::string where = verdict;
                if (size_t colon = where.find(": ");
                    colon != std::string::npos && where.rfind("not won", 0) == 0)
                    where = where.substr(colon + 2);
                while (!where.empty() && where.back() == '\n') where.pop_back();
                lost += "\n  run " + std::to_string(run + 1) + ": " + where;
            }
        }
        if (won == runs) ++full;
        out << name << ": " << won << "/" << runs << " won" << lost << "\n" << std::flush;
        if (!settings.recordPath.empty() && !recordFailed) {
            record[name][JitterThresholdKey(settings.jitter)] = {won, runs, settings.seed};
            std::string error;
            // Written after each level, so the rates so far survive a later stop. After one failed
            // write the remaining levels are still played but no longer recorded.
            if (!engine::WriteFileReplacing(settings.recordPath, JitterRecordJson(record), error)) {
                out << "cannot write the win rates to '" << settings.recordPath << "': " << error << "\n";
                recordFailed = true;
            }
        }
    }
    out << levels.size() << " levels played " << runs << " times each, " << full << " won every time";
    if (!settings.recordPath.empty() && !recordFailed)
        out << "; win rates at ±" << JitterThresholdKey(settings.jitter) << " s recorded in "
            << settings.recordPath;
    out << "\n";
    return full == levels.size() && !recordFailed ? 0 : 1;
}

}  // namespace app
