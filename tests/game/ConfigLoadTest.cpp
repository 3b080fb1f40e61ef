// The configuration loader against a real server on a free loopback port: the
// probe and the fallback, the update decision, what is stored and when, and
// documents that must change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "StateTestWorld.h"
#include "engine/app/AppServices.h"
#include "engine/data/Project.h"
#include "game/config/DialogUpdate.h"
#include "game/config/LoadJSON.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/DialogManager.h"
#include "services/ConfigServerProcess.h"
#include "services/net/HttpModule.h"

namespace {

using game::LoadJSON;
using game::UtilsLocal;

// NothingStored() reads these preference keys, so a key missing from this list would let a partial
// write pass unnoticed.
const char* const kStoredKeys[] = {"LinkStore", "LinkNewGame1", "LinkNewGame2", "AppID",
                                   "Banner",    "Popup",        "Reward"};

// Builds a body the loader accepts in full, with versioncode as a string. The tag goes into the
// links and ids, so a test can tell which document was read: tag "second" gives the app id
// "app-second".
nlohmann::json Document(const std::string& version, const std::string& tag = "first") {
    return {{"data",
             {{"linkdownload", "https://dl.example.com/" + tag},
              {"linkstore", "https://store.example.com/" + tag},
              {"versioncode", version},
              {"typebannerads", "admob"},
              {"typepopupads", "admob"},
              {"typevideoreward", "admob"},
              {"appidadmobandroid", "app-" + tag},
              {"banneradmobandroid", "banner-" + tag},
              {"popupadmobandroid", "popup-" + tag},
              {"rewardadmobandroid", "reward-" + tag},
              {"linknewgame1", "https://store.example.com/one-" + tag},
              {"linknewgame2", "https://store.example.com/two-" + tag}}}};
}

// Runs the loader in a headless world with an HTTP module and an update dialog. The project
// settings, the loader's links and the dialog's flag are process-wide, so SetUp() clears or saves
// them and TearDown() puts the project back.
class ConfigLoad : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        // A full copy, because RunLoader() overwrites configHosts in the shared project.
        savedProject = engine::Project::Get();
        engine::AppServices::Reset();
        engine::AppServices::SetHeadless(true);
        engine::Log::ClearRecent();
        // Static members outlive the world, so a value left by an earlier test would otherwise
        // show up in this one.
        LoadJSON::isConnected = false;
        LoadJSON::linkstore = LoadJSON::linkNewGame1 = LoadJSON::linkNewGame2 = "";
        game::DialogUpdate::isFirstTime = false;
        services::HttpSettings s;
        // Short, so that a server that does not answer costs a test well under a second per
        // request.
        s.totalTimeoutMs = 400;
        http = world.AddModule(std::make_unique<services::HttpModule>(s));
        Make("DelegateManager")->Add<game::DelegateManager>();
        dialogObject = Make("DialogUpdate");  // as loaded: its presenter hides it before the first frame
        auto* manager = dialogObject->Add<game::DialogManager>();
        manager->root = Make("Root", dialogObject);
        dialog = dialogObject->Add<game::DialogUpdate>();
        // Lets the presenter hide the dialog, so DialogOpen() is false before a loader runs.
        Frame();
    }
    void TearDown() override {
        engine::AppServices::Reset();
        engine::Project::Get() = savedProject;
        game::DialogUpdate::isFirstTime = false;
        StateTestWorld::TearDown();
    }

    // Starts a loader and runs frames, at real pace, until it has settled.
    LoadJSON* RunLoader(const std::string& first, const std::string& second) {
        engine::Project::Get().configHosts = {first, second};
        // Each call adds a new loader and leaves earlier ones in the world, so a test can load
        // several times in one run while preferences and static links carry over.
        LoadJSON* loader = Make("LoadJSON")->Add<LoadJSON>();
        framesWhilePending = 0;
        int quiet = 0;
        // Settled means three frames in a row without a pending request. A pending one resets the
        // count, so a short gap between the probe and the fetch does not end the loop. The cap of
        // 2000 frames, at least 4 s if requests stay pending, stops a loader that does not settle.
        for (int i = 0; i < 2000 && quiet < 3; ++i) {
            Frame();
            if (http->Client().Pending() > 0) {
                ++framesWhilePending;
                quiet = 0;
                // Network time is real time. Without the sleep the 2000 frames could be used up
                // before an answer or the 400 ms time-out arrives.
                usleep(2000);
            } else {
                ++quiet;
            }
        }
        return loader;
    }
    // One host can serve as both endpoints because their paths differ: larkmoor for the first,
    // pellwick for the second.
    LoadJSON* RunLoader(const std::string& host) { return RunLoader(host, host); }

    bool DialogOpen() const { return dialogObject->ActiveSelf(); }
    std::string Stored(const char* key) const { return engine::Prefs::Global().GetString(key); }
    // A key that is absent and one that holds an empty string look the same here.
    bool NothingStored() const {
        return std::all_of(std::begin(kStoredKeys), std::end(kStoredKeys),
                           [&](const char* k) { return Stored(k).empty(); });
    }
    // Counts over the whole test, since SetUp() alone clears the log. After several RunLoader()
    // calls the expected number is the running total.
    static int ErrorLines() {
        auto lines = engine::Log::Recent();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("ERROR: ") != std::string::npos;
        }));
    }

    engine::Project savedProject;
    services::HttpModule* http = nullptr;
    engine::SceneObject* dialogObject = nullptr;
    game::DialogUpdate* dialog = nullptr;
    int framesWhilePending = 0;
    nettest::DocumentFolder docs;
};

TEST_F(ConfigLoad, ReachableFirstEndpointIsProbedThenFetched) {
    docs.Write("larkmoor/loaddata.json", Document("14", "first").dump());
    docs.Write("pellwick/loaddata.json", Document("14", "second").dump());
    nettest::ConfigServerProcess server(docs.Root());
    LoadJSON* loader = RunLoader(server.Host());
    EXPECT_EQ(loader->Url(), server.Host() + "/larkmoor/loaddata.json");
    EXPECT_TRUE(LoadJSON::isConnected);
    EXPECT_EQ(Stored("LinkStore"), "https://store.example.com/first");
    // The probe and the fetch ask for the same path, hence two equal lines. Comparing the whole
    // list also proves that the second endpoint was not contacted.
    std::vector<std::string> twice(2, "GET /larkmoor/loaddata.json 200");
    EXPECT_EQ(server.Requests(), twice);
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ConfigLoad, UnreachableFirstEndpointFallsBackToTheSecondUnprobed) {
    docs.Write("pellwick/loaddata.json", Document("14", "second").dump());
    nettest::ConfigServerProcess server(docs.Root());
    for (std::string first : {nettest::ClosedHost(), server.Host()}) {  // refused, and 404
        SCOPED_TRACE(first);
        // The server's request list grows over both passes, so the part from the earlier pass is
        // cut off before counting.
        const size_t before = server.Requests().size();
        LoadJSON* loader = RunLoader(first, server.Host());
        EXPECT_EQ(loader->Url(), server.Host() + "/pellwick/loaddata.json");
        EXPECT_EQ(Stored("LinkStore"), "https://store.example.com/second");
        std::vector<std::string> seen = server.Requests();
        seen.erase(seen.begin(), seen.begin() + before);
        // One request means a fetch without a probe. It is counted rather than compared as a list,
        // because in the second pass the list also holds the first endpoint's 404.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "GET /pellwick/loaddata.json 200"), 1);
    }
}

TEST_F(ConfigLoad, OnlyANewerSixteenBitVersionOpensTheDialog) {
    struct Case {
        std::string version;
        bool opens;
    };
    // The cutoff lies between 14 and 15. A string that is not a whole 16-bit number opens nothing:
    // reading just the leading digits of "15.0", or skipping the space in " 15", would give 15 and
    // open the dialog. A leading plus sign is accepted.
    const Case cases[] = {{"14", false},          {"15", true},      {"13", false},
                          {"32767", true},        {"-32768", false}, {"32768", false},
                          {"99999999999", false}, {"15.0", false},   {" 15", false},
                          {"0x20", false},        {"", false},       {"+20", true}};
    nettest::ConfigServerProcess server(docs.Root());
    for (const Case& c : cases) {
        SCOPED_TRACE("versioncode '" + c.version + "'");
        // Clears what the previous case stored and closes what it opened, so both checks below
        // speak for this version alone.
        engine::Prefs::Global().DeleteAll();
        dialogObject->SetActive(false);
        docs.Write("larkmoor/loaddata.json", Document(c.version).dump());
        RunLoader(server.Host());
        EXPECT_EQ(DialogOpen(), c.opens);
        // The conversion comes after the stores.
        EXPECT_EQ(Stored("Reward"), "reward-first");
    }
}

TEST_F(ConfigLoad, DecliningKeepsTheDialogAwayForTheRestOfTheRun) {
    docs.Write("larkmoor/loaddata.json", Document("15").dump());
    nettest::ConfigServerProcess server(docs.Root());
    RunLoader(server.Host());
    ASSERT_TRUE(DialogOpen());
    dialog->ButtonNo();
    EXPECT_TRUE(DialogOpen());  // closing is the button's second binding
    // Closed by hand, or the last check would see the dialog still open from the first load. The
    // second load gets the same version 15, so a closed dialog then shows that the refusal is
    // remembered.
    dialogObject->Get<game::DialogManager>()->ExitDialog();
    RunLoader(server.Host());
    EXPECT_FALSE(DialogOpen());
}

TEST_F(ConfigLoad, UpdateOpensTheStoredStoreLinkAndClosesOnlyHttpLinksAreOpened) {
    docs.Write("larkmoor/loaddata.json", Document("15").dump());
    nettest::ConfigServerProcess server(docs.Root());
    RunLoader(server.Host());
    ASSERT_TRUE(DialogOpen());
    dialog->ButtonUpdate();
    EXPECT_FALSE(DialogOpen());
    // In headless mode the opened links are recorded, which is what makes this check possible.
    EXPECT_EQ(engine::AppServices::OpenedUrls(), std::vector<std::string>{"https://store.example.com/first"});

    for (std::string link : {"file:///etc/passwd", "javascript:alert(1)", "", "https://x.example.com/a b"}) {
        // ButtonUpdate() takes the link from the preferences when pressed, so changing the key is
        // enough and no new load is needed.
        engine::Prefs::Global().SetString(UtilsLocal::LINKSTORE, link);
        dialogObject->Get<game::DialogManager>()->ShowDialog();
        dialog->ButtonUpdate();
        EXPECT_FALSE(DialogOpen()) << link;
    }
    // Still the one link from the first press. The last of the four has an accepted scheme but
    // contains a space, and it is refused as well.
    EXPECT_EQ(engine::AppServices::OpenedUrls().size(), 1u);
}

TEST_F(ConfigLoad, AMissingLastMemberStoresNothingAndKeepsWhatWasRead) {
    nlohmann::json doc = Document("15");
    doc["data"].erase("linknewgame2");
    docs.Write("larkmoor/loaddata.json", doc.dump());
    nettest::ConfigServerProcess server(docs.Root());
    RunLoader(server.Host());
    EXPECT_TRUE(NothingStored());
    EXPECT_FALSE(DialogOpen());
    // The static links are filled while the members are read, but storing waits until all of them
    // have been found. A failure at the last member therefore leaves new values in memory and none
    // in the preferences.
    EXPECT_EQ(LoadJSON::linkstore, "https://store.example.com/first");
    EXPECT_EQ(LoadJSON::linkNewGame1, "https://store.example.com/one-first");
}

TEST_F(ConfigLoad, AFailedFetchKeepsTheLastGoodLinks) {
    const std::string closed = nettest::ClosedHost();
    RunLoader(closed);
    EXPECT_FALSE(LoadJSON::isConnected);
    EXPECT_TRUE(NothingStored());
    // One error for the whole load, although the probe and the fallback fetch both failed.
    EXPECT_EQ(ErrorLines(), 1);

    docs.Write("larkmoor/loaddata.json", Document("14", "good").dump());
    {
        nettest::ConfigServerProcess server(docs.Root());
        RunLoader(server.Host());
        EXPECT_TRUE(LoadJSON::isConnected);
    }
    // The total of two errors below means that the successful load added none, and this failed
    // load resets isConnected without touching the stored links.
    RunLoader(closed);
    EXPECT_FALSE(LoadJSON::isConnected);
    EXPECT_EQ(ErrorLines(), 2);
    EXPECT_EQ(Stored("LinkStore"), "https://store.example.com/good");
    EXPECT_EQ(Stored("LinkNewGame2"), "https://store.example.com/two-good");
    EXPECT_EQ(Stored("AppID"), "app-good");
}

TEST_F(ConfigLoad, BadBodiesChangeNothing) {
    nlohmann::json numbers = Document("15");
    numbers["data"]["versioncode"] = 15;
    nlohmann::json numberLink = Document("15");
    numberLink["data"]["linknewgame1"] = 7;
    nlohmann::json nullMember = Document("15");
    nullMember["data"]["banneradmobandroid"] = nullptr;
    std::string notUtf8 = Document("15").dump();
    // dump() writes members sorted by key, so the first "admob" is the one inside the key
    // appidadmobandroid, and the three invalid bytes land there.
    notUtf8.replace(notUtf8.find("admob"), 5, "\xff\xfe\xc3");
    // Nothing is reset between bodies, so a store or an open dialog caused by one of them would
    // also fail those that follow.
    const std::map<std::string, std::string> bodies = {
        {"not UTF-8", notUtf8},
        {"not JSON", "<html>offline</html>"},
        {"empty", ""},
        {"truncated", Document("15").dump().substr(0, 40)},
        {"an array", "[1, 2, 3]"},
        {"no data", R"({"info": {}})"},
        {"data is an array", R"({"data": ["linkstore"]})"},
        {"data is a string", R"({"data": "linkstore"})"},
        {"a number for versioncode", numbers.dump()},
        {"a number for a link", numberLink.dump()},
        {"a null member", nullMember.dump()},
        {"over 1 MiB", std::string(R"({"data": {}, "pad": ")") + std::string(1u << 20, 'x') + "\"}"},
    };
    nettest::ConfigServerProcess server(docs.Root());
    for (const auto& [what, body] : bodies) {
        SCOPED_TRACE(what);
        docs.Write("larkmoor/loaddata.json", body);
        // Both endpoints serve the same bad body, so the loader meets it whichever one the probe
        // selects.
        docs.Write("pellwick/loaddata.json", body);
        RunLoader(server.Host());
        EXPECT_TRUE(NothingStored());
        EXPECT_FALSE(DialogOpen());
    }
}

TEST_F(ConfigLoad, ASilentServerCostsFramesNotAFreeze) {
    nettest::SilentServer silent;
    // Both endpoints are silent, so two waits of 400 ms follow each other. With 2 ms of sleep per
    // frame that allows up to about 400 frames; the bound of 20 leaves room for a slow machine.
    RunLoader(silent.Host());
    // The probe and then the fetch each ran to their time-out while frames went on.
    EXPECT_GE(framesWhilePending, 20);
    EXPECT_FALSE(LoadJSON::isConnected);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(ConfigLoad, LeavingTheSceneMidFetchAbandonsIt) {
    nettest::SilentServer silent;
    engine::Project::Get().configHosts = {silent.Host(), silent.Host()};
    engine::SceneObject* loader = Make("LoadJSON");
    loader->Add<LoadJSON>();
    for (int i = 0; i < 5; ++i) Frame();
    // The probe is out and unanswered at this point, so the loader is destroyed in the middle of a
    // request.
    ASSERT_EQ(http->Client().Pending(), 1u);
    world.Destroy(loader);
    // Waits up to 3 s, well beyond the 400 ms time-out. A loader still at work would go on to the
    // fallback fetch and log an error, as it does with a silent server when it is left alive.
    for (int i = 0; i < 300 && http->Client().Pending() > 0; ++i) {
        Frame();
        usleep(10000);
    }
    EXPECT_EQ(http->Client().Pending(), 0u);
    EXPECT_EQ(ErrorLines(), 0);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(ConfigLoad, WithoutAnHttpServiceTheLoaderLogsOneErrorAndStops) {
    // The fixture's own world has an HTTP module, so the loader goes into a second world without
    // one. The log is shared, and ErrorLines() still sees its message.
    engine::World bare;
    engine::Project::Get().configHosts = {"http://127.0.0.1:1", "http://127.0.0.1:1"};
    bare.CreateObject("LoadJSON")->Add<LoadJSON>();
    for (int i = 0; i < 5; ++i) bare.Frame(kStep);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_FALSE(LoadJSON::isConnected);
}

}  // namespace
