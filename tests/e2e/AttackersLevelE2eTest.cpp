// Level 5, the level of the five attackers, played through the real
// executable by its input script: it ends at a goal, not at a boss.
#include <nlohmann/json.hpp>
#include <string>

#include "SummaryRunE2e.h"

namespace {

using nlohmann::json;

using AttackersLevelE2e = e2e::SummaryRun;

TEST_F(AttackersLevelE2e, LevelFiveIsWonAtItsGoalPastTheAttackers) {
    json s = Run(LevelByScript(5));
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["scene"], "Level 5");
    EXPECT_EQ(s["currentLevel"], 5);
    EXPECT_EQ(s.value("loadErrors", -1), 0);
    EXPECT_TRUE(Open(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["hero"]["condition"], "normal");
    EXPECT_EQ(s["Stars"], 3);
    for (const char* kind : {"squirrel", "tortoise", "worm"})
        EXPECT_EQ(s["enemies"][kind]["killed"], 1) << kind;
    EXPECT_EQ(s["enemies"]["frog"]["killed"], 1);  // the tongue frog; the jumping one stays in its pen
    EXPECT_GT(s["hero"]["position"][0].get<float>(), 150);  // at the goal, far past the attackers
}

}  // namespace
