// Level 5, the attackers' level that ends with the forest boss, played
// through the real executable by its input script.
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

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class BossLevelE2e : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("hilt-bosses-" + std::to_string(::getpid()));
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
