#pragma once
#include <cstdint>
#include <string>

namespace engine {
class Prefs;
}

namespace game {

// A level's bests across every win: fastest time (frames of play, 60 a
// second), fewest deaths and most coins; each is -1 until the level is won.
struct LevelRecord {
    int32_t bestFrames = -1;
    int32_t fewestDeaths = -1;
    int32_t mostCoins = -1;
    bool Won() const { return bestFrames >= 0; }
};

// What a win did to its level's record.
struct WinOutcome {
    int32_t frames = 0;
    LevelRecord before, after;
    bool NewBestTime() const { return after.bestFrames == frames && before.bestFrames != frames; }
};

// The records of every level, kept in the save as one small record per level
// ("Level7" in table kTable, a JSON object with its version). A save from
// before records reads as no record; a record from a newer version keeps
// the fields this one knows, and one that cannot be read counts as none.
// The session totals (every death and every frame of play, won or not) are
// plain integers beside the rest of the save.
class LevelRecords {
public:
    static constexpr const char* kTable = "level_records";
    static constexpr int kVersion = 1;
    static constexpr const char* STAT_DEATHS = "StatDeaths";
    static constexpr const char* STAT_FRAMES = "StatFrames";
    static constexpr int kFramesPerSecond = 60;

    static LevelRecord Get(engine::Prefs& prefs, int level);
    static WinOutcome StoreWin(engine::Prefs& prefs, int level, int32_t frames, int32_t deaths,
                               int32_t coins);
    static void AddPlayed(engine::Prefs& prefs, int32_t frames, int32_t deaths);

    // "1:05.32": minutes, seconds and hundredths; "--:--" for none.
    static std::string FormatTime(int32_t frames);
    // "TIME 1:05.32   BEST 1:02.10", or "... NEW BEST!" when the win set it.
    static std::string VictoryLine(const WinOutcome& win);
    // "BEST 1:02.10   DEATHS 0   COINS 35"; empty for a level never won.
    static std::string BriefingLine(const LevelRecord& record);
};

}  // namespace game
