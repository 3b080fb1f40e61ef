// Level 50, the last desert level, ends with the desert boss: its script wins
// it by the boss's death, played through the real executable.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "SummaryRunE2e.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using DesertBossLevelE2e = e2e::SummaryRun;

const std::string kMap = std::string(HILT_SOURCE_DIR) + "/content/levels/level-50.tmj";
const std::string kScript = std::string(HILT_SOURCE_DIR) + "/content/levels/level-50.input.json";

TEST_F(DesertBossLevelE2e, LevelFiftyIsWonByKillingTheDesertBoss) {
    json s = Run(LevelByScript(50));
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

// The script with these actions dropped once the hero stands in the arena
// (from its last release of "right"), written next to the run's data.
fs::path WithoutInArena(const fs::path& dir, const std::set<std::string>& actions, double* end) {
    std::ifstream in(kScript);
    json script = json::parse(in);
    double arena = 0;
    for (const json& e : script)
        if (e.value("release", "") == "right") arena = e["t"].get<double>();
    json kept = json::array();
    for (const json& e : script)
        if (!actions.count(e.value("press", e.value("release", ""))) || e["t"].get<double>() < arena)
            kept.push_back(e);
    EXPECT_LT(kept.size(), script.size());
    *end = script.back()["t"].get<double>() + 5;
    fs::path path = dir / "careless.input.json";
    std::ofstream(path) << kept.dump();
    return path;
}

TEST_F(DesertBossLevelE2e, TheSameRunWithoutKnivesAtTheBossWinsNothing) {
    // Knives on the way are kept; those thrown once the hero stands in the arena are dropped.
    double end = 0;
    fs::path path = WithoutInArena(dataDir, {"knife"}, &end);
    json s = Run("--level " + kMap + " --input " + path.string() + " --seconds " + std::to_string(end));
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
    ASSERT_TRUE(s["boss"].is_object());
    EXPECT_EQ(s["boss"]["dead"], false);
}

TEST_F(DesertBossLevelE2e, AHeroWhoDoesNotJumpItsFireDies) {
    // Standing still, or throwing every knife without ever jumping: its volleys still kill.
    for (const std::set<std::string>& dropped :
         {std::set<std::string>{"jump"}, std::set<std::string>{"jump", "knife"}}) {
        SCOPED_TRACE(*dropped.begin() + std::string(dropped.size() > 1 ? " and knife" : ""));
        double end = 0;
        fs::path path = WithoutInArena(dataDir, dropped, &end);
        json s = Run("--level " + kMap + " --input " + path.string() + " --seconds " + std::to_string(end));
        ASSERT_FALSE(s.is_null());
        EXPECT_FALSE(Open(s, "DialogVictory"));
        EXPECT_EQ(s["hero"]["condition"], "dead");
        EXPECT_EQ(s["boss"]["dead"], false);
    }
}

}  // namespace
