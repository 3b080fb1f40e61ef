// The road of a level through the real executable: the shipped levels played
// by their input scripts, a death and a paid revive, a death with no
// checkpoint; results read back from the save database after the exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "SaveE2e.h"
#include "ShellRun.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What Level 1's script collects: every coin on its way, and the three stars.
constexpr int kLevel1Coins = 25;
constexpr int kLevel1CoinsBeforeThePit = 9;
constexpr int kLevel1CoinsAfterTheCheckpoint = 16;

class RoadE2e : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            fs::temp_directory_path() / ("hilt-road-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    static std::string Source(const std::string& relative) {
        return std::string(HILT_SOURCE_DIR) + "/" + relative;
    }
    std::string Db() const { return (dataDir / "hilt.db").string(); }

    // Runs a level headless with a script; the summary, or null on failure.
    json Play(const std::string& scene, const std::string& script, const std::string& extra = "") {
        std::string cmd = e2e::HiltCommand("--headless --summary --scene \"" + scene + "\" --input " +
                                           Source(script) + " --data-dir " + dataDir.string() + " " + extra) +
                          " 2>" + (dataDir / "stderr.txt").string();
        const e2e::Ran r = e2e::Shell(cmd, false);
        EXPECT_EQ(r.exitCode, 0) << cmd;
        json j = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no summary from: " << cmd << "\n" << r.out;
        if (j.is_discarded()) return nullptr;
        EXPECT_EQ(j.value("loadErrors", 0), 0) << j.dump(1);
        return j;
    }

    // The save database, open in this process while `use` runs.
    template <class Fn>
    void WithSave(Fn use) {
        e2e::WithSave(Db(), use);
    }
    void SeedGold(int gold) {
        WithSave([&](engine::Prefs& p) { p.SetInt("SumCoins", gold); });
    }

    static bool DialogOpen(const json& summary, const std::string& name) {
        const json& open = summary["openDialogs"];
        return open.is_array() && std::find(open.begin(), open.end(), name) != open.end();
    }

    fs::path dataDir;
};

TEST_F(RoadE2e, LevelOneIsFinishedByItsScriptAndSaved) {
    SeedGold(40);
    json s = Play("Level 1", "content/levels/level-01.input.json");
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["scene"], "Level 1");
    EXPECT_TRUE(DialogOpen(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["Stars"], 3);
    EXPECT_EQ(s["levelPoints"], kLevel1Coins);
    EXPECT_EQ(s["savedGold"], 40 + kLevel1Coins);
    WithSave([&](engine::Prefs& p) {
        EXPECT_EQ(p.GetInt("SumCoins"), 40 + kLevel1Coins);
        EXPECT_EQ(p.GetInt("StarLevel1"), 3);
        EXPECT_EQ(p.GetInt("LevelCurrent"), 1);
        EXPECT_TRUE(services::LevelProfile::IsCompleted("Level1"));
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(services::LevelProfile::GetBool("Level1", "star_" + std::to_string(i)));
    });
}

TEST_F(RoadE2e, LevelTwoIsFinishedByItsScript) {
    json s = Play("Level 2", "content/levels/level-02.input.json");
    ASSERT_FALSE(s.is_null());
    EXPECT_TRUE(DialogOpen(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["Stars"], 3);
    WithSave([&](engine::Prefs& p) {
        EXPECT_EQ(p.GetInt("StarLevel2"), 3);
        EXPECT_EQ(p.GetInt("SumCoins"), s["levelPoints"].get<int>());
        EXPECT_TRUE(services::LevelProfile::IsCompleted("Level2"));
    });
}

TEST_F(RoadE2e, FallAfterTheCheckpointRevivesForGoldAndTheLevelIsFinished) {
    SeedGold(100);
    const char* script = "tests/fixtures/road/level-01-revive.input.json";
    // Just before the gold button is tapped: dead, and asked to revive.
    json asked = Play("Level 1", script, "--seconds 12.5");
    ASSERT_FALSE(asked.is_null());
    EXPECT_TRUE(DialogOpen(asked, "DialogRevivePlayer")) << asked.dump(1);
    EXPECT_FALSE(DialogOpen(asked, "DialogFail"));
    EXPECT_TRUE(asked["hero"].is_null());  // the pit took it out of the scene

    fs::remove(Db());
    SeedGold(100);
    json s = Play("Level 1", script);
    ASSERT_FALSE(s.is_null());
    EXPECT_TRUE(DialogOpen(s, "DialogVictory")) << s.dump(1);
    EXPECT_FALSE(DialogOpen(s, "DialogRevivePlayer"));
    EXPECT_EQ(s["Stars"], 3);
    // The revive took 50 from the gold and the points so far; the rest of the run adds up after it.
    int expected = 100 + kLevel1CoinsBeforeThePit - 50 + kLevel1CoinsAfterTheCheckpoint;
    WithSave([&](engine::Prefs& p) {
        EXPECT_EQ(p.GetInt("SumCoins"), expected);
        EXPECT_EQ(p.GetInt("StarLevel1"), 3);
        EXPECT_TRUE(services::LevelProfile::IsCompleted("Level1"));
    });
}

TEST_F(RoadE2e, FallBeforeAnyCheckpointOpensTheFailDialog) {
    SeedGold(100);
    json s = Play("Level 2", "tests/fixtures/road/level-02-fail.input.json");
    ASSERT_FALSE(s.is_null());
    EXPECT_TRUE(DialogOpen(s, "DialogFail")) << s.dump(1);
    EXPECT_FALSE(DialogOpen(s, "DialogRevivePlayer"));
    WithSave([&](engine::Prefs& p) {
        EXPECT_EQ(p.GetInt("SumCoins"), 100);
        EXPECT_FALSE(services::LevelProfile::IsCompleted("Level2"));
    });
}

}  // namespace

// Resume from the pause dialog hands the hero back: it runs as far as a run
// that never paused, and a hero paused in mid-air comes down.
TEST_F(RoadE2e, ResumeGivesTheHeroBackItsControls) {
    json plain = Play("Level 1", "tests/fixtures/road/run-right.input.json", "--seconds 5");
    json resumed = Play("Level 1", "tests/fixtures/road/pause-resume-run.input.json", "--seconds 5");
    ASSERT_FALSE(plain.is_null());
    ASSERT_FALSE(resumed.is_null());
    EXPECT_EQ(resumed["openDialogs"].size(), 0u) << resumed.dump(1);
    EXPECT_EQ(resumed["timeScale"], 1.0);
    const float startX = 3.f;
    const float plainX = plain["hero"]["position"][0].get<float>();
    ASSERT_GT(plainX, startX + 3.f);
    EXPECT_NEAR(resumed["hero"]["position"][0].get<float>(), plainX, 0.05f) << resumed.dump(1);

    json midAir = Play("Level 1", "tests/fixtures/road/pause-mid-jump.input.json", "--seconds 1.5");
    json landed = Play("Level 1", "tests/fixtures/road/pause-mid-jump.input.json", "--seconds 5");
    ASSERT_FALSE(midAir.is_null());
    ASSERT_FALSE(landed.is_null());
    const float groundY = plain["hero"]["position"][1].get<float>();
    EXPECT_GT(midAir["hero"]["position"][1].get<float>(), groundY + 1.f) << midAir.dump(1);
    EXPECT_NEAR(landed["hero"]["position"][1].get<float>(), groundY, 0.05f) << landed.dump(1);
    EXPECT_EQ(landed["hero"]["condition"], "normal");
}
