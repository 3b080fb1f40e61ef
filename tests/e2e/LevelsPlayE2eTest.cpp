// `hilt levels check --play` through the real executable: every shipped level
// is won by its input script, and a level whose script no longer wins is named
// with how far the hero got. Also the scaffolder that starts a new level.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;

using e2e::HiltCommand;
using e2e::Ran;
using e2e::Shell;

std::string Source(const std::string& relative) {
    return std::string(HILT_SOURCE_DIR) + "/" + relative;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The last line of the output that names `what` (a level's verdict follows its problems).
std::string LineOf(const std::string& out, const std::string& what) {
    size_t at = out.rfind(what);
    if (at == std::string::npos) return "";
    size_t start = out.rfind('\n', at);
    start = start == std::string::npos ? 0 : start + 1;
    return out.substr(start, out.find('\n', at) - start);
}

class LevelsPlay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hilt-levels-play-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs from the repository, as CI does, with the player's data folder in the scratch dir.
    Ran Hilt(const std::string& args) const {
        return Shell("cd " + std::string(HILT_SOURCE_DIR) + " && XDG_DATA_HOME=" + (dir / "home").string() +
                     " " + HiltCommand(args));
    }
    // A level in the scratch dir: a map and its script beside it ("@file": a
    // copy of that file; empty: no script).
    std::string Level(const std::string& name, const std::string& map, const std::string& script) const {
        fs::copy_file(Source(map), dir / (name + ".tmj"));
        fs::path beside = dir / (name + ".input.json");
        if (script.rfind('@', 0) == 0)
            fs::copy_file(Source(script.substr(1)), beside);
        else if (!script.empty())
            std::ofstream(beside) << script;
        return (dir / (name + ".tmj")).string();
    }

    fs::path dir;
};

TEST_F(LevelsPlay, EveryShippedLevelIsWonByItsScript) {
    Ran r = Hilt("levels check --play");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::ifstream projectFile(Source("content/project.json"));
    const nlohmann::json project = nlohmann::json::parse(projectFile);
    int levels = 0;
    for (const auto& entry : project["buildList"]) {
        if (!entry.contains("map")) continue;
        ++levels;
        const std::string level =
            entry["name"].get<std::string>() + " (content/" + entry["map"].get<std::string>() + ")";
        EXPECT_NE(LineOf(r.out, level).find(": won by content/levels/"), std::string::npos) << level << "\n"
                                                                                            << r.out;
    }
    EXPECT_GE(levels, 2);
    const std::string total =
        std::to_string(levels) + " levels checked, " + std::to_string(levels) + " won\n";
    EXPECT_NE(r.out.find(total), std::string::npos) << r.out;
    // The victories went to scratch saves, never to the player's.
    EXPECT_FALSE(fs::exists(dir / "home" / "hilt" / "hilt.db"));
}

// A level's verdict does not hang on what was played before it in the same
// check: a shipped level played after others reads as it does alone.
TEST_F(LevelsPlay, AVerdictDoesNotDependOnTheLevelsPlayedBeforeIt) {
    std::ifstream projectFile(Source("content/project.json"));
    const nlohmann::json project = nlohmann::json::parse(projectFile);
    std::vector<std::string> maps;
    for (const auto& entry : project["buildList"])
        if (entry.contains("map")) maps.push_back("content/" + entry["map"].get<std::string>());
    ASSERT_GE(maps.size(), 2u);
    std::string before;
    for (size_t i = 0; i < std::min<size_t>(3, maps.size() - 1); ++i) before += " " + maps[i];
    for (const std::string& last : {maps.back(), maps[maps.size() / 2]}) {
        Ran alone = Hilt("levels check --play " + last);
        Ran after = Hilt("levels check --play" + before + " " + last);
        std::string verdict = LineOf(alone.out, last + "): ");
        ASSERT_FALSE(verdict.empty()) << alone.out;
        EXPECT_EQ(LineOf(after.out, last + "): "), verdict) << after.out;
    }
}

struct LostCase {
    const char* name;
    const char* map;
    const char* script;  // see Level()
    std::vector<const char*> mentions;
};

class LevelsPlayLost : public LevelsPlay, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LevelsPlayLost, NamesTheLevelAndHowFarTheHeroGot) {
    const LostCase& c = GetParam();
    std::string map = Level(c.name, c.map, c.script);
    Ran r = Hilt("levels check --play content/levels/level-01.tmj " + map);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(LineOf(r.out, "Level 1 (").find("won by"), std::string::npos) << r.out;
    std::string line = LineOf(r.out, map + ": ");
    ASSERT_FALSE(line.empty()) << r.out;
    for (const char* m : c.mentions)
        EXPECT_NE(line.find(m), std::string::npos) << "no '" << m << "' in: " << line;
    EXPECT_NE(r.out.find("2 levels checked, 1 won\n"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelsPlayLost,
    ::testing::Values(
        LostCase{"StopsShort",
                 "tests/fixtures/levels/play/stops-short.tmj",
                 "@tests/fixtures/levels/play/stops-short.input.json",
                 {"not won by", "StopsShort.input.json", "hero at (", "normal/idle", "of the goal's 34.00",
                  "open dialogs: none"}},
        // Level 2's map with the road test's script that runs into the first pit.
        LostCase{"FallsIntoAPit",
                 "content/levels/level-02.tmj",
                 "@tests/fixtures/road/level-02-fail.input.json",
                 {"not won by", "hero gone from the scene, last seen at (", "of the goal's 121.00",
                  "open dialogs: DialogFail"}},
        LostCase{"NeverMoves", "content/levels/level-01.tmj", "[]", {"not won by", "hero at (3.00, "}},
        LostCase{
            "NoScript", "tests/fixtures/levels/play/stops-short.tmj", "", {"no input script", "--record"}},
        LostCase{
            "MalformedScript", "tests/fixtures/levels/play/stops-short.tmj", "{ not json", {"malformed"}},
        LostCase{"BrokenMap", "tests/fixtures/levels/malformed.tmj", "[]", {"not played (1 problem)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelsPlay, MisuseExitsWithTwo) {
    for (const char* args :
         {"levels check --play --bogus", "levels check --play no-such-level.tmj",
          "levels check --jitter 0.05", "levels check --play --jitter 0",
          "levels check --play --jitter 0.05 --runs 0", "levels check --play --assist",
          "levels check --play --assist super-jumps", "levels check --assist forgiving-jumps"}) {
        Ran r = Hilt(args);
        EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.out;
    }
}

// make_levels starts a level that already plays, and never writes over one.
TEST_F(LevelsPlay, ScaffoldedLevelIsWonByItsSkeletonScriptAndIsNeverOverwritten) {
    fs::path tool = fs::path(HILT_BINARY).parent_path() / "make_levels";
    ASSERT_TRUE(fs::exists(tool)) << "build the make_levels tool";
    fs::create_directories(dir / "content" / "levels");
    fs::create_directories(dir / "content" / "tilesets");
    fs::copy_file(Source("content/tilesets/terrain.tsj"), dir / "content" / "tilesets" / "terrain.tsj");
    fs::path map = dir / "content" / "levels" / "level-07.tmj";
    fs::path script = dir / "content" / "levels" / "level-07.input.json";

    Ran made = Shell(tool.string() + " " + dir.string() + " 7");
    ASSERT_EQ(made.exitCode, 0) << made.out;
    ASSERT_TRUE(fs::exists(map) && fs::exists(script)) << made.out;
    Ran played = Hilt("levels check --play " + map.string());
    EXPECT_EQ(played.exitCode, 0) << played.out;

    std::ofstream(script) << R"([{"t": 0.5, "press": "right"}, {"t": 1.0, "release": "right"}])";
    std::string mapBefore = Read(map), scriptBefore = Read(script);
    Ran again = Shell(tool.string() + " " + dir.string() + " 7");
    EXPECT_EQ(again.exitCode, 1) << again.out;
    EXPECT_NE(again.out.find("exists"), std::string::npos) << again.out;
    EXPECT_EQ(Read(map), mapBefore);
    EXPECT_EQ(Read(script), scriptBefore);

    fs::remove(map);  // the script alone still blocks a new scaffold
    EXPECT_EQ(Shell(tool.string() + " " + dir.string() + " 7").exitCode, 1);
    EXPECT_EQ(Read(script), scriptBefore);
    EXPECT_FALSE(fs::exists(map));

    for (const char* bad : {"0", "100", "seven"})
        EXPECT_EQ(Shell(tool.string() + " " + dir.string() + " " + bad).exitCode, 2) << bad;
}

}  // namespace
