// Level 50, the last desert level, ends with the desert boss: its script wins
// it by the boss's death, played through the real executable.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "SummaryRunE2e.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using DesertBossLevelE2e = e2e::SummaryRun;

const std::string kMap = std::string(HILT_SOURCE_DIR) + "/content/levels/level-50.tmj";
const std::string kScript = std::string(HILT_SOURCE_DIR) + "/content/levels/level-50.input.json";

TEST_F(DesertBossLevelE2e, LevelFiftyIsWonByKillingTheDesertBoss) {
    json s = Run("--level " + kMap + " --input " + kScript);
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["scene"], "Level 50");
    EXPECT_EQ(s.value("loadErrors", -1), 0);
    EXPECT_TRUE(Open(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["hero"]["condition"], "normal");
    EXPECT_EQ(s["Stars"], 3);
    ASSERT_TRUE(s["boss"].is_object()) << s.dump(1);
    EXPECT_EQ(s["boss"]["kind"], "desert");
    EXPECT_EQ(s["boss"]["dead"], true);
    EXPECT_EQ(s["boss"]["health"], 0);
    // Its death pose stays in the arena instead of dropping out of the level.
    EXPECT_GT(s["boss"]["position"][1].get<double>(), 0.0);
}

TEST_F(DesertBossLevelE2e, TheSameRunWithoutKnivesAtTheBossWinsNothing) {
    std::ifstream in(kScript);
    json script = json::parse(in);
    // Knives on the way are kept; those thrown once the hero stands in the arena are dropped.
    json spared = json::array();
    double arena = 0;
    for (const json& e : script)
        if (e.value("release", "") == "right") arena = e["t"].get<double>();
    for (const json& e : script)
        if (e.value("press", e.value("release", "")) != "knife" || e["t"].get<double>() < arena)
            spared.push_back(e);
    ASSERT_LT(spared.size(), script.size());
    fs::path path = dataDir / "spared.input.json";
    std::ofstream(path) << spared.dump();
    json s = Run("--level " + kMap + " --input " + path.string() + " --seconds " +
                 std::to_string(script.back()["t"].get<double>() + 5));
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
    ASSERT_TRUE(s["boss"].is_object());
    EXPECT_EQ(s["boss"]["dead"], false);
}

}  // namespace
