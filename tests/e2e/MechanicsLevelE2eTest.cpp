// Level 4, the level of doors, stones, boxes, the lift, slow time and talk,
// played through the real executable by its input script.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "SummaryRunE2e.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using MechanicsLevelE2e = e2e::SummaryRun;

TEST_F(MechanicsLevelE2e, LevelFourIsWonByItsScript) {
    json s = Run(LevelByScript(4));
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["scene"], "Level 4");
    EXPECT_EQ(s["currentLevel"], 4);
    EXPECT_EQ(s.value("loadErrors", -1), 0);
    EXPECT_TRUE(Open(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["Stars"], 3);
    EXPECT_EQ(s["timeScale"], 1.0);  // the slow time is over
}

TEST_F(MechanicsLevelE2e, WithoutTheScriptTheHeroWaitsAtTheStart) {
    std::string src = HILT_SOURCE_DIR;
    json s = Run("--level " + src + "/content/levels/level-04.tmj --seconds 3");
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
    EXPECT_LT(s["hero"]["position"][0].get<float>(), 4);
}

}  // namespace
