#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// The command line, checked: every misuse is one message and exit code 2.
struct Options {
    bool headless = false;
    std::string scene;
    std::string level;  // a Tiled map played as a level
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string input;
    std::string record;
    std::string trace;   // a JSON line per frame: the hero, awake characters, counters
    bool force = false;  // --record may replace an existing file
    std::string screenshot;
    std::optional<double> screenshotAt;
    int width = 0, height = 0;  // --size WxH; 0 = the reference size
    std::string dataDir;
    // Hosts of the two configuration endpoints: one given serves both; none,
    // the project's.
    std::vector<std::string> configHosts;
    std::string ads;
    unsigned long long seed = 1;
    bool summary = false;
    bool help = false;
    bool version = false;
    // Reload the --level map when it, its tilesets or templates change on disk.
    bool watch = false;
    // Start at the N-th checkpoint from the left (1-based); 0: the level's start.
    int checkpoint = 0;
    bool demo = false;  // no display: the headless demo
    // "hilt levels check [--play] [FILE...]"
    bool levelsCheck = false;
    bool levelsPlay = false;    // also play each level's input script to the victory dialog
    bool updateTraces = false;  // and record each won level's trace and its digest
    std::vector<std::string> checkFiles;
    // "--jitter S [--runs N] [--seed K]" and "--assist NAME" (with --play)
    double playJitter = 0;
    int playRuns = 4;
    unsigned long long playSeed = 1;
    std::vector<std::string> playAssists;
    std::string playRecord;       // "--record FILE" (with --jitter): where the win rates are merged
    std::string tiledProjectOut;  // "hilt levels tiled-project OUT"
    // "hilt levels preview FILE OUT.png [--width W]"
    std::string previewMap, previewOut;
    int previewWidth = 1600;
    // "hilt levels table [OUT]"
    bool levelsTable = false;
    std::string tableOut;
    // "hilt trace diff A B"
    std::vector<std::string> traceDiff;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
    bool Ok() const { return error.empty(); }
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Takes "--content DIR" (anywhere, once) out of the arguments and makes DIR
// the content root; false with the reason when DIR holds no project.json.
bool TakeContentOption(std::vector<std::string>& args, std::string& error);

std::string UsageText();

}  // namespace app

namespace app {
// What `hilt` does without a display: the first level, played by its input
// script, headless, with the summary printed and a screenshot saved.
Options DemoOptions(const Options& asked);
}  // namespace app
