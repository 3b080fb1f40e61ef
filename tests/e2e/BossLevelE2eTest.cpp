// Level 20, the forest's last level, ends with the forest boss: played through
// the real executable by its input script, with the result read back from the
// save after the exit.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "SaveE2e.h"
#include "SummaryRunE2e.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class BossLevelE2e : public e2e::SummaryRun {
protected:
    std::string src = HILT_SOURCE_DIR;
    std::string map = src + "/content/levels/level-20.tmj";

    template <class Fn>
    void WithSave(Fn use) {
        e2e::WithSave(dataDir / "hilt.db", use);
    }
};

TEST_F(BossLevelE2e, LevelTwentyIsWonWithTheSwordAloneAndPaysAFlatFiveHundred) {
    constexpr int kGold = 40;
    WithSave([&](engine::Prefs& p) { p.SetInt("SumCoins", kGold); });
    json s = Run(LevelByScript(20));
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["scene"], "Level 20");
    EXPECT_EQ(s["currentLevel"], 20);
    EXPECT_EQ(s.value("loadErrors", -1), 0);
    EXPECT_TRUE(Open(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["hero"]["condition"], "normal");
    EXPECT_EQ(s["Swords"], 0);  // no knife at the start and none to find on the way
    EXPECT_EQ(s["Stars"], 3);
    // The coins the script picked up count for nothing here: the level pays 500.
    EXPECT_GT(s["levelPoints"].get<int>(), 0);
    WithSave([&](engine::Prefs& p) {
        EXPECT_EQ(p.GetInt("SumCoins"), kGold + 500);
        EXPECT_EQ(p.GetInt("StarLevel20"), 3);
    });
}

TEST_F(BossLevelE2e, SparingTheBossWinsNothing) {
    // The same run up to the clearing, without the strikes after the hero
    // steps up to the boss (its last press of "left").
    std::ifstream in(src + "/content/levels/level-20.input.json");
    json script = json::parse(in);
    size_t stepUp = 0;
    for (size_t i = 0; i < script.size(); ++i)
        if (script[i].value("press", "") == "left") stepUp = i;
    ASSERT_GT(stepUp, 0u);
    json spared = json::array();
    for (size_t i = 0; i < script.size(); ++i)
        if (i < stepUp || script[i].value("press", script[i].value("release", "")) != "attack")
            spared.push_back(script[i]);
    ASSERT_LT(spared.size(), script.size());
    fs::path path = dataDir / "spared.input.json";
    std::ofstream(path) << spared.dump();
    json s = Run("--level " + map + " --input " + path.string() + " --seconds 100");
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
    EXPECT_EQ(s["Stars"], 3);  // it got as far as the boss
    WithSave([&](engine::Prefs& p) { EXPECT_EQ(p.GetInt("StarLevel20"), 0); });
}

}  // namespace
