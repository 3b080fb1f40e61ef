#pragma once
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

// Every map of the build list, in build order.
std::vector<LevelToPlay> ShippedLevelsToPlay();
// A map given by path; a shipped map keeps its build-list name.
LevelToPlay LevelToPlayForMap(const std::string& mapPath);
// "a/level-03.tmj" -> "a/level-03.input.json".
std::string InputScriptForMap(const std::string& mapPath);

// Plays the script headless in a fresh save and requires the victory dialog.
LevelPlayResult PlayLevel(const LevelToPlay& level);

// `hilt levels check --play [FILE...]`: the static check of each level, then
// its script played through; one line per level, then "N levels checked, M
// won". Each run is held against the trace recorded beside its script
// (updateTraces records it). 0 when every level is won, 1 otherwise.
int RunLevelsPlay(const std::vector<std::string>& files, std::ostream& out, bool updateTraces = false);

}  // namespace app
