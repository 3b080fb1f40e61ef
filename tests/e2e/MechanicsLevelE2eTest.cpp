// Level 4, the level of doors, stones, boxes, the lift, slow time and talk,
// played through the real executable by its input script.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class MechanicsLevelE2e : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("hilt-mechanics-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    json Run(const std::string& args) {
        std::string src = HILT_SOURCE_DIR;
        std::string cmd = std::string(HILT_BINARY) + " --headless --summary --data-dir " + dataDir.string() +
                          " " + args + " 2>" + (dataDir / "stderr.txt").string();
        std::string out;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return nullptr;
        std::array<char, 4096> buf{};
        for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
        int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        json j = json::parse(out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << cmd << "\n" << out;
        return j.is_discarded() ? json() : j;
    }
    static bool Open(const json& s, const std::string& dialog) {
        const json& open = s["openDialogs"];
        return open.is_array() && std::find(open.begin(), open.end(), dialog) != open.end();
    }
    fs::path dataDir;
};

TEST_F(MechanicsLevelE2e, LevelFourIsWonByItsScript) {
    std::string src = HILT_SOURCE_DIR;
    json s = Run("--level " + src + "/content/levels/level-04.tmj --input " + src +
                 "/content/levels/level-04.input.json");
    ASSERT_FALSE(s.is_null());
    EXPECT_EQ(s["scene"], "Level 4");
    EXPECT_EQ(s["currentLevel"], 4);
    EXPECT_EQ(s.value("loadErrors", -1), 0);
    EXPECT_TRUE(Open(s, "DialogVictory")) << s.dump(1);
    EXPECT_EQ(s["Stars"], 3);
    EXPECT_EQ(s["timeScale"], 1.0);  // the slow time is over
}

TEST_F(MechanicsLevelE2e, WithoutTheScriptTheHeroWaitsAtTheStart) {
    std::string src = HILT_SOURCE_DIR;
    json s = Run("--level " + src + "/content/levels/level-04.tmj --seconds 3");
    ASSERT_FALSE(s.is_null());
    EXPECT_FALSE(Open(s, "DialogVictory"));
    EXPECT_LT(s["hero"]["position"][0].get<float>(), 4);
}

}  // namespace
