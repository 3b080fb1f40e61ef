// Level 20, the forest's last level, ends with the forest boss: played through
// the real executable by its input script, with the result read back from the
// save after the exit.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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
        engine::Prefs& prefs = engine::Prefs::Global();
        std::string error;
        ASSERT_TRUE(prefs.Open((dataDir / "hilt.db").string(), &error)) << error;
        use(prefs);
        prefs.Close();
    }
};

TEST_F(BossLevelE2e, LevelTwentyIsWonWithTheSwordAloneAndPaysAFlatFiveHundred) {
    constexpr int kGold = 40;
    WithSave([&](engine::Prefs& p) { p.SetInt("SumCoins", kGold); });
    json s = Run("--level " + map + " --input " + src + "/content/levels/level-20.input.json");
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
    std::ifstream in(src + "/content/levels/level-20.input.json");
    json script = json::parse(in);
    json spared = json::array();
    for (const json& e : script)
        if (e.value("press", e.value("release", "")) != "attack") spared.push_back(e);
    ASSERT_LT(spared.size(), script.size());
    fs::path path = dataDir / "spared.input.json";
    std::ofstream(path) << spared.dump();
    json s = Run("--level " + map + " --input " + path.string() + " --seconds 60");
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
    WithSave([&](engine::Prefs& p) { EXPECT_EQ(p.GetInt("StarLevel20"), 0); });
}

}  // namespace
