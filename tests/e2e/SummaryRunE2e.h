#pragma once
// A fixture that runs `hilt --headless --summary` in a fresh data folder and
// reads the summary back, for the e2e tests of whole levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"

namespace e2e {

class SummaryRun : public ::testing::Test {
protected:
    using json = nlohmann::json;

    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("hilt-" + std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // The summary of a run with these extra arguments; null when it printed none.
    json Run(const std::string& args) {
        std::string cmd = HiltCommand("--headless --summary --data-dir " + dataDir.string() + " " + args) +
                          " 2>" + (dataDir / "stderr.txt").string();
        Ran r = Shell(cmd, false);
        EXPECT_EQ(r.exitCode, 0) << cmd;
        json j = json::parse(r.out, nullptr, false);
        EXPECT_FALSE(j.is_discarded()) << cmd << "\n" << r.out;
        return j.is_discarded() ? json() : j;
    }
    // The arguments that play shipped level n by its own input script.
    static std::string LevelByScript(int n) {
        const std::string base =
            std::string(HILT_SOURCE_DIR) + "/content/levels/level-" + (n < 10 ? "0" : "") + std::to_string(n);
        return "--level " + base + ".tmj --input " + base + ".input.json";
    }
    static bool Open(const json& s, const std::string& dialog) {
        const json& open = s["openDialogs"];
        return open.is_array() && std::find(open.begin(), open.end(), dialog) != open.end();
    }
    std::filesystem::path dataDir;
};

}  // namespace e2e
