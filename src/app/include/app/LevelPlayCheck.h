#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// A level and the input script that has to win it.
struct LevelToPlay {
    std::string map;
    std::string script;  // level-NN.input.json beside the map
    std::string scene;   // its build-list name; empty for a map outside the build list
};

struct LevelPlayResult {
    bool won = false;
    std::string verdict;  // how it was won, or how far the hero got
    std::string trace;    // as --trace writes it
};

// How the scripts are played: the assists switched on in the fresh save,
// and with jitter > 0 each script is played `runs` times with every press
// and release moved by a random amount up to `jitter` seconds either way.
struct PlaySettings {
    std::vector<std::string> assists;  // names as AssistNames lists them
    double jitter = 0;
    int runs = 4;
    uint64_t seed = 1;
    bool updateTraces = false;  // record the traces anew instead of holding runs against them
    // With jitter: the file of win rates each level's result is merged into
    // (kept per level and threshold), written after every level.
    std::string recordPath;
};

// "forgiving-jumps": the assists a check can switch on.
const std::vector<std::string>& AssistNames();

// Every map of the build list, in build order.
std::vector<LevelToPlay> ShippedLevelsToPlay();
// A map given by path; a shipped map keeps its build-list name.
LevelToPlay LevelToPlayForMap(const std::string& mapPath);
// "a/level-03.tmj" -> "a/level-03.input.json".
std::string InputScriptForMap(const std::string& mapPath);

// Plays the script headless in a fresh save and requires the victory dialog.
// `script`, when given, is played instead of the level's own. The result
// holds the run's trace when the level's own script ran without assists.
LevelPlayResult PlayLevel(const LevelToPlay& level, const PlaySettings& settings = {},
                          const std::string& script = "");

// Runs `work` in a process of its own (or here without fork) and returns
// what it printed; `won` is what it said.
std::string RunIsolated(const std::function<std::string(bool& won)>& work, const std::string& name,
                        bool& won);

// `hilt levels check --play [FILE...]`: the static check of each level, then
// its script played through; one line per level, then "N levels checked, M
// won". Each run is held against the trace recorded beside its script
// (settings.updateTraces records it). 0 when every level is won, 1 otherwise.
int RunLevelsPlay(const std::vector<std::string>& files, std::ostream& out,
                  const PlaySettings& settings = {});

// The jittered form: per level, how many runs won and where the lost ones
// ended. 0 when every run of every level is won.
int RunLevelsJitter(const std::vector<LevelToPlay>& levels, const PlaySettings& settings, std::ostream& out);
// The script's text with its presses and releases moved; each button keeps
// the order of its own presses and releases.
std::string JitteredScript(const std::string& scriptText, double seconds, uint64_t seed, std::string& error);

}  // namespace app
