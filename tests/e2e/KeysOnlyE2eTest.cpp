// Keys only, through the real executable: the menu's Play, a level icon on
// the map, the briefing's Start, then the pause dialog in Level 1.
#include <fstream>

#include "SummaryRunE2e.h"

namespace {

class KeysOnlyE2e : public e2e::SummaryRun {
protected:
    json RunKeys(json events, double seconds) {
        std::ofstream(dataDir / "keys.json") << events.dump(1);
        return Run("--input " + (dataDir / "keys.json").string() + " --seconds " + std::to_string(seconds));
    }
    // Enter on the menu's Play, Space on the marked icon, Enter on Start, Escape to pause.
    static json ToPause() {
        return json::array({{{"t", 0.5}, {"key", "Enter"}},
                            {{"t", 2.5}, {"key", "Space"}},
                            {{"t", 3.5}, {"key", "Enter"}},
                            {{"t", 6.0}, {"key", "Escape"}}});
    }
};

TEST_F(KeysOnlyE2e, KeysStartLevelOneAndPauseIt) {
    json s = RunKeys(ToPause(), 6.5);
    EXPECT_EQ(s["scene"], "Level 1");
    EXPECT_TRUE(Open(s, "DialogPause")) << s.dump(1);
    EXPECT_TRUE(s["paused"].get<bool>());
}

TEST_F(KeysOnlyE2e, AMoveAwayAndBackThenEnterResumes) {
    json events = ToPause();
    events.push_back({{"t", 7.0}, {"key", "Down"}});
    events.push_back({{"t", 7.3}, {"key", "Up"}});
    events.push_back({{"t", 7.6}, {"key", "Enter"}});
    events.push_back({{"t", 8.0}, {"press", "right"}});
    events.push_back({{"t", 9.0}, {"release", "right"}});
    json s = RunKeys(events, 9.5);
    EXPECT_EQ(s["scene"], "Level 1");
    EXPECT_FALSE(Open(s, "DialogPause")) << s.dump(1);
    EXPECT_FALSE(s["paused"].get<bool>());
    EXPECT_GT(s["hero"]["position"][0].get<double>(), 4.0) << "the hero walks again after the resume";
}

TEST_F(KeysOnlyE2e, DownRightAndEnterPressesMapNotResume) {
    json events = ToPause();
    events.push_back({{"t", 7.0}, {"key", "Down"}});
    events.push_back({{"t", 7.3}, {"key", "Right"}});
    events.push_back({{"t", 7.6}, {"key", "Enter"}});  // REPLAY then MAP, under RESUME
    json s = RunKeys(events, 11);
    EXPECT_NE(s["scene"], "Level 1") << s.dump(1);
}

TEST_F(KeysOnlyE2e, EscapeInThePauseDialogResumes) {
    json events = ToPause();
    events.push_back({{"t", 7.0}, {"key", "Escape"}});
    json s = RunKeys(events, 7.5);
    EXPECT_FALSE(Open(s, "DialogPause")) << s.dump(1);
    EXPECT_FALSE(s["paused"].get<bool>());
}

}  // namespace
