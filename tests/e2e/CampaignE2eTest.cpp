// The whole campaign in one process, as a player plays it: every level lost
// once, answered in the revive or fail dialog, replayed and won by its own
// script; pauses with the options on the way; Next and the map leading on.
// What one level leaves behind shows up as a later level that is not won.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "CampaignPlan.h"
#include "SaveE2e.h"
#include "ShellRun.h"
#include "services/levelselect/LevelProfile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class CampaignE2e : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        scratch = fs::temp_directory_path() / ("hilt-campaign-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        levels = new std::vector<e2e::CampaignLevel>(e2e::LearnLevels((scratch / "alone").string()));
    }
    static void TearDownTestSuite() {
        delete levels;
        levels = nullptr;
        if (!std::getenv("HILT_KEEP_CAMPAIGN")) fs::remove_all(scratch);
    }

    // The steps for levels in this order: how each death is answered, where
    // the game is paused, and whether the victory dialog's Next or Map leads on.
    static std::vector<e2e::CampaignStep> Steps(const std::vector<int>& order) {
        std::vector<e2e::CampaignStep> steps;
        for (size_t i = 0; i < order.size(); ++i) {
            e2e::CampaignStep s;
            s.level = order[i];
            s.answer = i % 5 == 1   ? e2e::Answer::VideoRevive
                       : i % 5 == 3 ? e2e::Answer::GoldRevive
                                    : e2e::Answer::GiveUp;
            s.pauseAndOptions = i % 3 == 2;
            s.onward = i % 4 == 3 ? e2e::Onward::Map : e2e::Onward::Next;
            steps.push_back(s);
        }
        return steps;
    }

    json Play(const std::string& name, const json& script, const fs::path& data) {
        fs::create_directories(data);
        const fs::path file = scratch / (name + ".input.json");
        std::ofstream(file) << script.dump(1);
        const std::string cmd =
            e2e::HiltCommand("--headless --summary --ads " + std::string(HILT_SOURCE_DIR) +
                             "/tests/fixtures/ads/campaign.ads.json --data-dir " + data.string() +
                             " --input " + file.string()) +
            " 2>" + (data / "stderr.txt").string();
        e2e::Ran r = e2e::Shell(cmd, false);
        EXPECT_EQ(r.exitCode, 0) << cmd;
        json s = json::parse(r.out, nullptr, false);
        EXPECT_TRUE(s.is_object()) << cmd;
        return s.is_object() ? s : json::object();
    }

    static int Count(const json& events, const std::string& name) {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }

    // Every level won and saved, with the gold the victories and revives left.
    void ExpectSaved(const fs::path& data, const e2e::CampaignExpect& expect) {
        e2e::WithSave(data / "hilt.db", [&](engine::Prefs& prefs) {
            for (const e2e::CampaignLevel& level : *levels) {
                const int n = level.number;
                SCOPED_TRACE("Level " + std::to_string(n));
                EXPECT_TRUE(services::LevelProfile::IsCompleted("Level" + std::to_string(n)));
                EXPECT_EQ(prefs.GetInt("StarLevel" + std::to_string(n)),
                          n == 20 ? 3 : std::min(level.winStars, 3));
            }
            EXPECT_EQ(prefs.GetInt("SumCoins"), expect.gold);
        });
    }

    void ExpectAds(const json& s, const e2e::CampaignExpect& expect) {
        int interstitials = 0, rewarded = 0;
        for (const json& ad : s["adsShown"]) {
            EXPECT_TRUE(ad.value("closed", false)) << ad.dump();
            if (ad.value("format", "") == "rewarded") {
                ++rewarded;
                EXPECT_TRUE(ad.value("rewarded", false)) << ad.dump();
            } else {
                ++interstitials;
            }
        }
        EXPECT_EQ(rewarded, expect.videoRevives);
        const json& events = s["analyticsEvents"];
        EXPECT_EQ(Count(events, "ShowRewardInGame"), expect.videoRevives);
        // The menu's play asks every time; each level button asks at even odds.
        const int asked = Count(events, "CallPopupInGame") - 1;
        EXPECT_GT(asked, expect.levelButtonPresses / 4) << "of " << expect.levelButtonPresses;
        EXPECT_LT(asked, expect.levelButtonPresses * 3 / 4) << "of " << expect.levelButtonPresses;
        EXPECT_EQ(interstitials, Count(events, "ShowPopupInGame"));
        EXPECT_GE(interstitials, 1);
    }

    static inline fs::path scratch;
    static inline std::vector<e2e::CampaignLevel>* levels = nullptr;
};

TEST_F(CampaignE2e, EveryLevelWonInBuildOrderFromAFreshSaveInOneProcess) {
    for (const e2e::CampaignLevel& level : *levels) {
        ASSERT_GT(level.winStars + level.winPoints, 0)
            << "Level " << level.number << " is not won by its script";
        ASSERT_FALSE(level.failDeath.is_null() && level.reviveDeath.is_null())
            << "Level " << level.number << ": no losing run found";
    }
    std::vector<int> order;
    for (int n = 1; n <= 50; ++n) order.push_back(n);
    e2e::CampaignExpect expect;
    const json script = e2e::CampaignScript(*levels, Steps(order), 0, expect);

    // The same session up to Level 1's victory, for the memory it needed.
    json first = script;
    auto secondLevel = std::find(first.begin(), first.end(), json{{"scene", "Level 2"}});
    ASSERT_NE(secondLevel, first.end());
    first.erase(secondLevel, first.end());
    const json afterOne = Play("first", first, scratch / "first");

    const json s = Play("campaign", script, scratch / "campaign");
    EXPECT_EQ(s.value("scene", ""), "WorldMap") << s.dump(1);
    ExpectSaved(scratch / "campaign", expect);
    ExpectAds(s, expect);
    EXPECT_GT(expect.goldRevives, 0);
    EXPECT_GT(expect.videoRevives, 0);

    // The session may need what its biggest level needs more than Level 1
    // does (each measured alone), and no more than a tenth on top.
    const long peakOne = afterOne["memory"].value("peakKiB", 0L), peakAll = s["memory"].value("peakKiB", 0L);
    long biggest = 0;
    for (const e2e::CampaignLevel& level : *levels) biggest = std::max(biggest, level.peakKiB);
    const long allowed = (peakOne + biggest - levels->front().peakKiB) * 11 / 10;
    std::printf(
        "campaign: peak memory %ld KiB after Level 1, %ld KiB after Level 50 (alone: Level 1 %ld KiB, "
        "biggest %ld KiB; allowed %ld KiB)\n",
        peakOne, peakAll, levels->front().peakKiB, biggest, allowed);
    ASSERT_GT(peakOne, 0);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer holds freed memory back on purpose
    EXPECT_LE(peakAll, allowed) << "a long session must not grow";
#endif
}

TEST_F(CampaignE2e, EveryLevelWonInASeededRandomOrderFromTheMap) {
    std::vector<int> order;
    for (int n = 1; n <= 50; ++n) order.push_back(n);
    std::shuffle(order.begin(), order.end(), std::mt19937(20270103));
    std::vector<e2e::CampaignStep> steps = Steps(order);
    for (auto& s : steps) s.onward = e2e::Onward::Map;  // the map is the way to an unordered level
    // A player who has been through every level, without a star or a coin.
    const fs::path data = scratch / "random";
    fs::create_directories(data);
    e2e::WithSave(data / "hilt.db", [](engine::Prefs&) {
        for (int n = 1; n <= 50; ++n) services::LevelProfile::SetCompleted("Level" + std::to_string(n), true);
    });
    e2e::CampaignExpect expect;
    const json s = Play("random", e2e::CampaignScript(*levels, steps, 0, expect), data);
    EXPECT_EQ(s.value("scene", ""), "WorldMap") << s.dump(1);
    ExpectSaved(data, expect);
    ExpectAds(s, expect);
}

// Died in Level 2 with no revive, Replay on the fail dialog, then won: the win
// opens the victory dialog and is saved (it was swallowed once).
TEST_F(CampaignE2e, ALevelLostWithoutAReviveThenReplayedIsWonAndSaved) {
    const fs::path data = scratch / "level-two";
    fs::create_directories(data);
    e2e::WithSave(data / "hilt.db",
                  [](engine::Prefs&) { services::LevelProfile::SetCompleted("Level1", true); });
    std::vector<e2e::CampaignStep> steps = Steps({2});
    steps[0].answer = e2e::Answer::GiveUp;
    steps[0].pauseAndOptions = false;
    e2e::CampaignExpect expect;
    const json s = Play("level-two", e2e::CampaignScript(*levels, steps, 0, expect), data);
    EXPECT_EQ(s.value("scene", ""), "WorldMap") << s.dump(1);
    e2e::WithSave(data / "hilt.db", [&](engine::Prefs& prefs) {
        EXPECT_TRUE(services::LevelProfile::IsCompleted("Level2"));
        EXPECT_EQ(prefs.GetInt("StarLevel2"), std::min((*levels)[1].winStars, 3));
        EXPECT_EQ(prefs.GetInt("SumCoins"), (*levels)[1].winPoints);
    });
}

}  // namespace
