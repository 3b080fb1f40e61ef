// Level 5, the attackers' level that ends with the forest boss, played
// through the real executable by its input script.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "SummaryRunE2e.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using BossLevelE2e = e2e::SummaryRun;

TEST_F(BossLevelE2e, LevelFiveIsWonByKillingTheForestBoss) {
    std::string src = HILT_SOURCE_DIR;
    json s = Run("--level " + src + "/content/levels/level-05.tmj --input " + src +
                 "/content/levels/level-05.input.json");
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
}

TEST_F(BossLevelE2e, SparingTheBossWinsNothing) {
    std::string src = HILT_SOURCE_DIR;
    std::ifstream in(src + "/content/levels/level-05.input.json");
    json script = json::parse(in);
    json spared = json::array();
    for (const json& e : script)
        if (e.value("press", e.value("release", "")) != "attack") spared.push_back(e);
    ASSERT_LT(spared.size(), script.size());
    fs::path path = dataDir / "spared.input.json";
    std::ofstream(path) << spared.dump();
    json s =
        Run("--level " + src + "/content/levels/level-05.tmj --input " + path.string() + " --seconds 30");
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
}

}  // namespace
