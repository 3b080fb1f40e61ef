// The analytics service: events as flushed JSON lines, the dependency check
// delivered between frames, and remote values fetched from the config server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/ConfigServerProcess.h"
#include "services/analytics/AnalyticsModule.h"
#include "services/net/HttpModule.h"

namespace {

namespace fs = std::filesystem;
using services::AnalyticsModule;
using services::RemoteValues;

// Opens the file afresh on each call, so it sees only what has reached the disk, not what a live
// writer still buffers. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, EachEventIsOneJsonLineOnDiskAsSoonAsItIsLogged) {
    // The process id in the name keeps two test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("hilt-analytics-" + std::to_string(getpid()));
    // A leftover log from an earlier run would add lines and upset the counts below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    AnalyticsModule analytics(dir.string());
    analytics.LogEvent("CallRewardInGame");
    const std::string path = (dir / AnalyticsModule::kLogFile).string();
    // The module is still alive here, so no destructor has had a chance to write the line out.
    ASSERT_EQ(Lines(path).size(), 1u) << "flushed, not held in a buffer";
    // The quotes in this name have to be escaped in the JSON, or the line would not parse below.
    analytics.LogEvent("ShowRewardInGame \"quoted\"");
    std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    const char* names[] = {"CallRewardInGame", "ShowRewardInGame \"quoted\""};
    for (size_t i = 0; i < lines.size(); ++i) {
        // With exceptions switched off, a bad line parses to a discarded value, which is not an
        // object, so the next check fails and prints the line.
        nlohmann::json j = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_TRUE(j.is_object()) << lines[i];
        EXPECT_EQ(j["event"], names[i]);
        const std::string time = j["time"];
        // Ten characters of date, the T, twelve of time with milliseconds and the Z make 24.
        EXPECT_EQ(time.size(), 24u) << time;  // 2026-01-02T03:04:05.678Z
        EXPECT_EQ(time.back(), 'Z');
    }
    // The list in memory holds the plain names in logging order, without JSON escaping.
    EXPECT_EQ(analytics.Events().Logged(), (std::vector<std::string>{names[0], names[1]}));
    fs::remove_all(dir);
}

TEST(Analytics, TheDependencyCheckReportsItsStatusAtTheEndOfAFrame) {
    engine::World world;
    // The 7 is handed to the constructor and must come back unchanged through the callback.
    auto* analytics = world.AddModule(std::make_unique<AnalyticsModule>(std::string(), 7));
    int status = -1;
    analytics->CheckDependenciesAsync([&](int s) { status = s; });
    // Still the starting value: the callback must not run inside the call that asks for the check.
    EXPECT_EQ(status, -1);
    world.Frame(0.02f);
    EXPECT_EQ(status, 7);
}

class RemoteValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        // A fetch needs this module in the same world; the last test leaves it out and gets a
        // failure. The world takes ownership of both modules, so the pointers kept here are
        // borrowed.
        http = world.AddModule(std::make_unique<services::HttpModule>());
        analytics = world.AddModule(std::make_unique<AnalyticsModule>());
    }
    // The quiet setting is not tied to the fixture, so it has to be put back for the tests that
    // follow.
    void TearDown() override { engine::Log::SetQuiet(false); }
    // Fetches url and runs frames until the continuation has run.
    bool Fetch(const std::string& url) {
        bool done = false;
        analytics->FetchAsync(url, 0, [&] { done = true; });
        EXPECT_EQ(analytics->Remote().LastFetchStatus(), RemoteValues::Pending);
        // Each turn sleeps at least 1 ms, so 5000 turns give the worker at least five seconds
        // before the fetch counts as lost.
        for (int i = 0; i < 5000 && !done; ++i) {
            world.Frame(0.02f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done;
    }

    engine::World world;
    services::HttpModule* http = nullptr;
    AnalyticsModule* analytics = nullptr;
};

TEST_F(RemoteValuesTest, AFetchedValueIsReadOnlyAfterActivation) {
    nettest::DocumentFolder docs;
    // ads_config is a string that itself holds JSON, so its inner quotes are escaped once here and
    // come back plain from GetString. number is a JSON number and is read back as the text "3".
    docs.Write("remote-values.json", R"({"ads_config": "{\"popup\": [\"p\"]}", "number": 3})");
    nettest::ConfigServerProcess server(docs.Root());
    ASSERT_TRUE(Fetch(server.Host() + "/remote-values.json"));
    RemoteValues& remote = analytics->Remote();
    EXPECT_EQ(remote.LastFetchStatus(), RemoteValues::Success);
    EXPECT_EQ(remote.GetString("ads_config"), "") << "not active yet";
    EXPECT_TRUE(remote.Activate());
    EXPECT_EQ(remote.GetString("ads_config"), R"({"popup": ["p"]})");
    EXPECT_EQ(remote.GetString("number"), "3");
    EXPECT_EQ(remote.GetString("absent"), "");
}

TEST_F(RemoteValuesTest, AMissingOrMalformedDocumentIsAFailedFetchAndKeepsTheActiveValues) {
    nettest::DocumentFolder docs;
    docs.Write("remote-values.json", R"({"k": "v"})");
    docs.Write("list.json", "[1, 2]");
    docs.Write("broken.json", "{\"k\": ");
    nettest::ConfigServerProcess server(docs.Root());
    ASSERT_TRUE(Fetch(server.Host() + "/remote-values.json"));
    // Makes k active first, so that the loop can show that a failed fetch leaves it alone.
    analytics->Remote().Activate();
    // One case each for a document that is not there, valid JSON that is an array and not an
    // object, and JSON that breaks off.
    for (const char* path : {"/missing.json", "/list.json", "/broken.json"}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(Fetch(server.Host() + path));
        EXPECT_EQ(analytics->Remote().LastFetchStatus(), RemoteValues::Failure);
        EXPECT_FALSE(analytics->Remote().LastError().empty());
        // The good document was already activated and the failed fetch brought nothing new, so
        // there is nothing to switch to.
        EXPECT_FALSE(analytics->Remote().Activate());
        EXPECT_EQ(analytics->Remote().GetString("k"), "v");
    }
}

TEST(RemoteValues, WithoutAnHttpServiceTheFetchFailsAtTheNextFrame) {
    engine::World world;
    auto* analytics = world.AddModule(std::make_unique<AnalyticsModule>());
    bool done = false;
    engine::Log::SetQuiet(true);
    analytics->FetchAsync("http://127.0.0.1:1/remote-values.json", 0, [&] { done = true; });
    // Even a fetch that cannot start reports through the continuation at a frame, never from
    // inside FetchAsync.
    EXPECT_FALSE(done);
    world.Frame(0.02f);
    // Only EXPECT checks come before this line, so a failure there cannot skip the restore.
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(analytics->Remote().LastFetchStatus(), RemoteValues::Failure);
}

}  // namespace
