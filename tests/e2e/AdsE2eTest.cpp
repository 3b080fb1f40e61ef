// Ads through the executable on the simulator: the revive by a rewarded video
// in Level 1, the interstitial on the menu's play button, and nothing at all
// without a settings file.
#include <fstream>

#include "SummaryRunE2e.h"
#include "services/ConfigServerProcess.h"

namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Runs the game and checks it from two sides: the JSON summary that Run returns, and the files the
// game leaves in dataDir. Exit is for runs where the exit code and the error text are what
// matters.
class AdsE2e : public e2e::SummaryRun {
protected:
    // The events of analytics.jsonl, in order.
    Strings LoggedEvents() const {
        Strings events;
        std::ifstream in(dataDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Parsing without exceptions turns a broken line into a value that is not an object,
            // so the check below fails and shows the line while the remaining ones are still read.
            json j = json::parse(line, nullptr, false);
            EXPECT_TRUE(j.is_object() && j.contains("time")) << line;
            if (j.is_object()) events.push_back(j.value("event", ""));
        }
        return events;
    }
    int Exit(const std::string& args) const {
        // Each call overwrites stderr.txt, so Stderr returns the text of the latest Exit only.
        std::string cmd = e2e::HiltCommand("--headless --data-dir " + dataDir.string() + " " + args) +
                          " >/dev/null 2>" + (dataDir / "stderr.txt").string();
        int status = std::system(cmd.c_str());
        // The exit code can be read only after a normal exit; -1 lies outside the range of real
        // codes and so matches none of them.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Stderr() const {
        std::ifstream in(dataDir / "stderr.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AdsE2e, AFallAfterTheCheckpointIsRevivedByARewardedVideoAndTheLevelIsWon) {
    // The remote values come from the shipped config folder, so the video's
    // identifier is the remote one.
    nettest::ConfigServerProcess server("content/config");
    // Without a port there is no server to fetch from, and the checks on the remote identifier
    // would mean nothing.
    ASSERT_GT(server.Port(), 0);
    const std::string args = "--scene \"Level 1\" --config-host " + server.Host() +
                             " --ads tests/fixtures/ads/fill.ads.json"
                             " --input tests/fixtures/ads/level-01-revive-video.input.json";
    // Stopping at 13.5 seconds catches the game with the video still showing over the revive
    // dialog.
    json during = Run(args + " --seconds 13.5");
    ASSERT_TRUE(during.is_object());
    EXPECT_TRUE(Open(during, "DialogRevivePlayer"));
    ASSERT_EQ(during["adsShown"].size(), 1u) << during.dump(1);
    EXPECT_FALSE(during["adsShown"][0]["closed"]) << "still on screen";
    // The second run uses the same folder, so the first run's events and database are removed to
    // keep them out of its results.
    std::filesystem::remove(dataDir / "analytics.jsonl");
    std::filesystem::remove(dataDir / "hilt.db");

    // The same input without the time limit plays on past the video, to the reward and the victory
    // dialog.
    json s = Run(args);
    ASSERT_TRUE(s.is_object());
    EXPECT_TRUE(Open(s, "DialogVictory")) << s.dump(1);
    EXPECT_FALSE(Open(s, "DialogRevivePlayer"));
    EXPECT_EQ(s["Stars"], 3);
    EXPECT_EQ(s["hero"]["condition"], "normal");
    ASSERT_EQ(s["adsShown"].size(), 1u) << s.dump(1);
    EXPECT_EQ(s["adsShown"][0]["format"], "rewarded");
    EXPECT_EQ(s["adsShown"][0]["unit"], "ca-app-pub-0000000000000000/1000000001");
    EXPECT_TRUE(s["adsShown"][0]["rewarded"]);
    // The events are compared in order, the call before the show, once in the summary and once in
    // the file, so both records must agree.
    EXPECT_EQ(s["analyticsEvents"], json(Strings{"CallRewardInGame", "ShowRewardInGame"}));
    EXPECT_EQ(LoggedEvents(), (Strings{"CallRewardInGame", "ShowRewardInGame"}));
}

TEST_F(AdsE2e, PlayInTheMenuShowsATestInterstitialOnlyWithASettingsFileThatFills) {
    std::ofstream(dataDir / "play.json") << R"([{"t": 2, "tap": "ButtonPlay"}])";
    // The tap comes at 2 seconds, which leaves 5 for the interstitial to show, close by itself and
    // give way to the map.
    const std::string play = "--input " + (dataDir / "play.json").string() + " --seconds 7";

    json filled = Run(play + " --ads content/ads/simulator-fill.json");
    ASSERT_TRUE(filled.is_object());
    EXPECT_EQ(filled["scene"], "WorldMap");
    ASSERT_EQ(filled["adsShown"].size(), 1u) << filled.dump(1);
    EXPECT_EQ(filled["adsShown"][0]["format"], "interstitial");
    EXPECT_EQ(filled["adsShown"][0]["unit"], "hilt-test/popup");
    EXPECT_TRUE(filled["adsShown"][0]["closed"]) << "closed by itself after its time";
    EXPECT_EQ(LoggedEvents(), (Strings{"CallPopupInGame", "ShowPopupInGame"}));
    std::filesystem::remove(dataDir / "analytics.jsonl");

    // The same tap without the --ads option must still reach the map.
    json none = Run(play);
    ASSERT_TRUE(none.is_object());
    EXPECT_EQ(none["scene"], "WorldMap");
    EXPECT_TRUE(none["adsShown"].empty());
    // The call is logged even when no ad follows; the show event needs an ad that really appeared.
    EXPECT_EQ(none["analyticsEvents"], json(Strings{"CallPopupInGame"}));
    // The limit leaves a tenth of a second above the 7 asked for.
    EXPECT_LT(none["gameTime"].get<double>(), 7.1) << "nothing waits";
}

TEST_F(AdsE2e, ASettingsFileThatDoesNotReadIsMisuseNamingTheFileAndMember) {
    const std::string bad = (dataDir / "bad.ads.json").string();
    // The text is valid JSON, so the complaint has to come from the value of fill, a string, and
    // not from the parser.
    std::ofstream(bad) << R"({"network": true, "units": {"a": {"fill": "yes"}}})";
    EXPECT_EQ(Exit("--ads " + bad + " --frames 1"), 2);
    const std::string err = Stderr();
    EXPECT_NE(err.find(bad), std::string::npos) << err;
    EXPECT_NE(err.find("units.a.fill"), std::string::npos) << err;
    // Exactly one line break means the whole complaint fits on one line, with nothing else printed
    // around it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace
