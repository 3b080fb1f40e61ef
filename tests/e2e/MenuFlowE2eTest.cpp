// The whole game from the menu through the real executable, with a fresh
// data folder: menu, loading scene, map, briefing, Level 1 won by its own
// script, back on the map with Level 2 open, and the back key to the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "SaveE2e.h"
#include "ShellRun.h"
#include "engine/prefs/Prefs.h"
#include "services/levelselect/LevelProfile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The menu taps lead into Level 1, which loads at the end of frame 272 (one
// second of loading scene after each of the play and start taps); its script
// is replayed shifted by that much so the hero sees the same frames.
constexpr double kLevelLoadedAt = 272.0 / 60.0;
constexpr double kBackOnMap = kLevelLoadedAt + 22;

class MenuFlowE2e : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("hilt-menuflow-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir / "save");
        WriteScript();
    }
    void TearDown() override { fs::remove_all(dataDir); }

    void WriteScript() {
        json events = json::array({{{"t", 0.5}, {"tap", "ButtonPlay"}},
                                   {{"t", 2.5}, {"tap", "Level1"}},
                                   {{"t", 3.5}, {"tap", "ButtonStart"}}});
        std::ifstream level(std::string(HILT_SOURCE_DIR) + "/content/levels/level-01.input.json");
        for (json e : json::parse(level)) {
            e["t"] = e["t"].get<double>() + kLevelLoadedAt;
            events.push_back(e);
        }
        events.push_back({{"t", kBackOnMap}, {"tap", "ButtonMap"}});
        events.push_back({{"t", kBackOnMap + 2.5}, {"tap", "Level2"}});
        events.push_back({{"t", kBackOnMap + 4}, {"key", "escape"}});
        std::ofstream(dataDir / "script.json") << events.dump(1);
    }

    // Runs from the start (no --scene) for `seconds`, or from `scene`; the
    // summary, or null.
    json Run(double seconds, const std::string& scene = {}) {
        fs::remove_all(dataDir / "save");
        fs::create_directories(dataDir / "save");
        std::string cmd =
            e2e::HiltCommand("--headless --summary --input " + (dataDir / "script.json").string() +
                             " --seconds " + std::to_string(seconds) +
                             (scene.empty() ? std::string() : " --scene \"" + scene + "\"") + " --data-dir " +
                             (dataDir / "save").string()) +
            " 2>" + (dataDir / "stderr.txt").string();
        const e2e::Ran r = e2e::Shell(cmd, false);
        EXPECT_EQ(r.exitCode, 0) << cmd;
        json j = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << "no summary from: " << cmd << "\n" << r.out;
        if (j.is_discarded()) return nullptr;
        EXPECT_EQ(j.value("loadErrors", 0), 0) << j.dump(1);
        return j;
    }

    static bool DialogOpen(const json& summary, const std::string& name) {
        const json& open = summary["openDialogs"];
        return open.is_array() && std::find(open.begin(), open.end(), name) != open.end();
    }

    template <class Fn>
    void WithSave(Fn use) {
        e2e::WithSave(dataDir / "save" / "hilt.db", use);
    }

    fs::path dataDir;
};

TEST_F(MenuFlowE2e, ANewPlayerReachesLevelOneWinsItAndComesBackToTheMenu) {
    json inLevel = Run(kLevelLoadedAt + 1);
    ASSERT_FALSE(inLevel.is_null());
    EXPECT_EQ(inLevel["scene"], "Level 1");

    // Back on the map, Level 2 answers with its briefing: it is open now.
    json onMap = Run(kBackOnMap + 3.5);
    ASSERT_FALSE(onMap.is_null());
    EXPECT_EQ(onMap["scene"], "WorldMap") << onMap.dump(1);
    EXPECT_TRUE(DialogOpen(onMap, "DialogQuest")) << onMap.dump(1);
    WithSave([&](engine::Prefs& p) {
        EXPECT_EQ(p.GetInt("StarLevel1"), 3);
        EXPECT_EQ(p.GetInt("LevelSelect"), 1);
        EXPECT_TRUE(services::LevelProfile::IsCompleted("Level1"));
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(services::LevelProfile::GetBool("Level1", "star_" + std::to_string(i)));
        EXPECT_FALSE(services::LevelProfile::IsCompleted("Level2"));
    });

    json back = Run(kBackOnMap + 5);
    ASSERT_FALSE(back.is_null());
    EXPECT_EQ(back["scene"], "Menu") << back.dump(1);
}

TEST_F(MenuFlowE2e, ThePadPicksTheMarkedLevelAndStartsItFromTheBriefing) {
    const json pad = json::array({{{"t", 0.5}, {"press", "jump"}},
                                  {{"t", 0.6}, {"release", "jump"}},
                                  {{"t", 1.5}, {"press", "jump"}},
                                  {{"t", 1.6}, {"release", "jump"}}});
    std::ofstream(dataDir / "script.json") << pad.dump();
    json briefing = Run(1, "WorldMap");
    ASSERT_FALSE(briefing.is_null());
    EXPECT_TRUE(DialogOpen(briefing, "DialogQuest")) << briefing.dump(1);
    json started = Run(4, "WorldMap");
    ASSERT_FALSE(started.is_null());
    EXPECT_EQ(started["scene"], "Level 1") << started.dump(1);

    // B (the pad's cancel) closes the briefing instead.
    const json cancel = json::array({{{"t", 0.5}, {"press", "jump"}},
                                     {{"t", 0.6}, {"release", "jump"}},
                                     {{"t", 1.5}, {"press", "throw"}},
                                     {{"t", 1.6}, {"release", "throw"}}});
    std::ofstream(dataDir / "script.json") << cancel.dump();
    json closed = Run(3, "WorldMap");
    ASSERT_FALSE(closed.is_null());
    EXPECT_EQ(closed["scene"], "WorldMap");
    EXPECT_FALSE(DialogOpen(closed, "DialogQuest")) << closed.dump(1);
}

TEST_F(MenuFlowE2e, EscapeInALevelPausesOnceAndNeverQuits) {
    struct Case {
        const char* name;
        json script;
    };
    const Case cases[] = {
        {"one press", json::array({{{"t", 1}, {"key", "Escape"}}})},
        {"held for a second", json::array({{{"t", 1}, {"press", "back"}},
                                           {{"t", 1}, {"press", "pause"}},
                                           {{"t", 2}, {"release", "pause"}},
                                           {{"t", 2}, {"release", "back"}}})},
    };
    for (const Case& c : cases) {
        std::ofstream(dataDir / "script.json") << c.script.dump();
        json s = Run(3, "Level 1");
        ASSERT_FALSE(s.is_null()) << c.name;
        EXPECT_EQ(s["frames"], 180) << c.name << ": the game stopped early";
        EXPECT_EQ(s["scene"], "Level 1") << c.name;
        EXPECT_TRUE(DialogOpen(s, "DialogPause")) << c.name << "\n" << s.dump(1);
        EXPECT_EQ(s["paused"], true) << c.name;
        EXPECT_EQ(s["timeScale"], 0.0) << c.name;
    }
    // A second press is the open dialog's back: it resumes, and still never quits.
    std::ofstream(dataDir / "script.json")
        << json::array({{{"t", 1}, {"key", "Escape"}}, {{"t", 2}, {"key", "Escape"}}}).dump();
    json again = Run(3, "Level 1");
    ASSERT_FALSE(again.is_null());
    EXPECT_EQ(again["frames"], 180);
    EXPECT_FALSE(DialogOpen(again, "DialogPause")) << again.dump(1);
    EXPECT_EQ(again["paused"], false);
    // Quitting from a level would lose the run: the back key's component is
    // kept out of the level scenes.
    std::ifstream common(std::string(HILT_SOURCE_DIR) + "/content/scenes/LevelCommon.scene.json");
    const std::string text((std::istreambuf_iterator<char>(common)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find("\"QuitGame\""), std::string::npos);
}

}  // namespace
