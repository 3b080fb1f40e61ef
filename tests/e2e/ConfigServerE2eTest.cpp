// The executable against the configuration server: the update dialog, the
// stored store link, the update button's link, the fallback host, and a
// player without any server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ShellRun.h"
#include "app/Options.h"
#include "engine/prefs/Prefs.h"
#include "services/ConfigServerProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the game as a child process against a local configuration server, or a host where none
// answers, and checks three traces: the JSON summary, the saved preferences and stderr. The
// fixture's Hilt() adds the data directory to the given arguments and returns a HiltRun, while the
// save and stderr stay on disk for Saved() and Stderr(). These describe the latest run, so they
// are read before the next one. The last test leaves out the process and checks the option parser
// directly.
struct HiltRun {
    int exitCode = -1;
    std::string out;
    json summary;
};

// The directory is named by process id alone, so tests in one process share the path; SetUp
// empties it so that no save carries over.
class ConfigServerE2e : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("hilt-config-e2e-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    HiltRun Hilt(const std::string& args) {
        std::string cmd = e2e::HiltCommand(args + " --data-dir " + dataDir.string()) + " 2>" +
                          (dataDir / "stderr").string();
        const e2e::Ran ran = e2e::Shell(cmd, false);
        HiltRun r;
        r.out = ran.out;
        r.exitCode = ran.exitCode;
        // Output that isn't JSON gives a discarded value instead of an exception, so the runs that
        // are refused can go through here too.
        r.summary = json::parse(r.out, nullptr, false);
        return r;
    }
    std::string Stderr() const {
        std::ifstream in(dataDir / "stderr");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string Saved(const std::string& key) const {
        engine::Prefs prefs;
        // A save that can't be opened gives a marker text, so a check for an empty value can't
        // pass on that account.
        if (!prefs.Open((dataDir / "hilt.db").string())) return "<no save>";
        return prefs.GetString(key);
    }
    // Counts log entries that contain the marker anywhere, each entry once.
    static int ErrorLines(const json& summary) {
        int n = 0;
        for (const json& l : summary["log"])
            if (l.get<std::string>().find("ERROR: ") != std::string::npos) ++n;
        return n;
    }

    fs::path dataDir;
};

TEST_F(ConfigServerE2e, ANewerVersionOpensTheUpdateDialogAndStoresTheStoreLink) {
    nettest::ConfigServerProcess server("content/config");
    ASSERT_GT(server.Port(), 0);
    HiltRun r = Hilt("--headless --config-host " + server.Host() + " --seconds 3 --summary");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    ASSERT_TRUE(r.summary.is_object()) << r.out;
    EXPECT_EQ(r.summary["scene"], "Menu");
    // The whole list is compared, so a second open dialog would fail as well.
    EXPECT_EQ(r.summary["openDialogs"], json::array({"DialogUpdate"}));
    EXPECT_EQ(ErrorLines(r.summary), 0);
    EXPECT_EQ(Saved("LinkStore"), "https://store.example.com/apps/hilt");
    EXPECT_EQ(Saved("AppID"), "ca-app-pub-0000000000000000~0000000001");
}

TEST_F(ConfigServerE2e, TheUpdateButtonOpensTheStoreLinkAndClosesTheDialog) {
    nettest::ConfigServerProcess server("content/config");
    // The tap comes at 2.5 seconds of a 3.5 second run: the dialog must be open by then, and a
    // second remains for it to close.
    std::ofstream(dataDir / "tap.json") << R"([{"t": 2.5, "tap": "ButtonUpdate"}])";
    HiltRun r = Hilt("--headless --config-host " + server.Host() + " --input " +
                     (dataDir / "tap.json").string() + " --seconds 3.5 --summary");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    EXPECT_EQ(r.summary["openDialogs"], json::array());
    EXPECT_EQ(r.summary["openedLinks"], json::array({"https://store.example.com/apps/hilt"}));
}

TEST_F(ConfigServerE2e, NoClosesTheDialogAndOpensNothing) {
    nettest::ConfigServerProcess server("content/config");
    std::ofstream(dataDir / "tap.json") << R"([{"t": 2.5, "tap": "ButtonNo"}])";
    HiltRun r = Hilt("--headless --config-host " + server.Host() + " --input " +
                     (dataDir / "tap.json").string() + " --seconds 3.5 --summary");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    EXPECT_EQ(r.summary["openDialogs"], json::array());
    // Together with the empty dialog list this separates the two buttons: both close the dialog,
    // but "No" must leave no link behind.
    EXPECT_EQ(r.summary["openedLinks"], json::array());
}

TEST_F(ConfigServerE2e, TwoHostsNameTheFirstAndTheSecondEndpoint) {
    nettest::ConfigServerProcess server("content/config");
    // The order of the options matters: the closed host comes first, so the answer can only come
    // from the second.
    HiltRun r = Hilt("--headless --config-host " + nettest::ClosedHost() + " --config-host " + server.Host() +
                     " --seconds 3 --summary");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    EXPECT_EQ(r.summary["openDialogs"], json::array({"DialogUpdate"}));
    auto seen = server.Requests();
    // The exact list is compared, so a repeated request or another path would fail too.
    EXPECT_EQ(seen, std::vector<std::string>{"GET /pellwick/loaddata.json 200"});
}

TEST_F(ConfigServerE2e, WithoutAServerThePlayerGetsOneErrorLineAndPlaysOn) {
    HiltRun r = Hilt("--headless --config-host " + nettest::ClosedHost() + " --seconds 2 --summary");
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    // Exactly one: the failure must be told, and not once per endpoint.
    EXPECT_EQ(ErrorLines(r.summary), 1) << r.summary["log"].dump();
    EXPECT_EQ(r.summary["openDialogs"], json::array());
    EXPECT_EQ(Saved("LinkStore"), "");
    // Two seconds at 60 frames each make 120, so the failed request didn't cut the run short.
    EXPECT_EQ(r.summary["frames"], 120);
}

TEST_F(ConfigServerE2e, MisusedHostsAreRefused) {
    // A scheme other than http or https, no scheme at all, and one host too many.
    for (std::string args : {"--config-host ftp://127.0.0.1:1", "--config-host 127.0.0.1:8765",
                             "--config-host http://a --config-host http://b --config-host http://c"}) {
        HiltRun r = Hilt("--headless --frames 1 " + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(Stderr().find("--config-host"), std::string::npos) << Stderr();
    }
}

TEST(ConfigHostOption, OnceForBothTwiceForFirstAndSecond) {
    EXPECT_TRUE(app::ParseOptions({}).options.configHosts.empty());
    auto once = app::ParseOptions({"--config-host", "http://127.0.0.1:9000/"});
    ASSERT_TRUE(once.Ok()) << once.error;
    EXPECT_EQ(once.options.configHosts, std::vector<std::string>{"http://127.0.0.1:9000"});
    auto twice =
        app::ParseOptions({"--config-host", "http://a.example", "--config-host", "https://b.example"});
    ASSERT_TRUE(twice.Ok()) << twice.error;
    EXPECT_EQ(twice.options.configHosts, (std::vector<std::string>{"http://a.example", "https://b.example"}));
}

}  // namespace
