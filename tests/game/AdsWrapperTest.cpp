// The ad wrapper on the simulator: start-up, the interstitial and rewarded
// placements with their fallbacks down the identifier lists, the analytics
// events, focus, and the test-device identifier.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "StateTestWorld.h"
#include "engine/data/Project.h"
#include "game/ads/InstallationId.h"
#include "game/ads/TambaManager.h"
#include "services/ConfigServerProcess.h"
#include "services/net/HttpModule.h"

namespace {

using game::TambaManager;
using Strings = std::vector<std::string>;

class AdsWrapper : public gametest::StateTestWorld {
protected:
    // The wrapper with these lists, started on the simulator; the remote
    // fetch finds no HTTP service, so the lists stay the asset's.
    TambaManager* Start(services::SimulatorSettings settings, Strings popups, Strings videos,
                        Strings x2Videos = {"x2"}) {
        // The ad and analytics services go in before the wrapper, which looks for them when it
        // starts. The lists can still be set after Add because they are not read until frames run.
        ads = adstest::Install(world, settings);
        auto* m = Make("Ads")->Add<TambaManager>();
        m->setting.openPopups = {"open"};
        m->setting.popupExits = {"exit"};
        m->setting.popups = std::move(popups);
        m->setting.videos = std::move(videos);
        m->setting.x2Videos = std::move(x2Videos);
        // One second covers the start-up frames and several failed loads of 0.1 seconds each, so a
        // test begins with the short lists already tried to their end.
        Run(1.f);
        return m;
    }
    // Runs until the ad on screen closes by itself.
    void WatchToTheEnd() {
        // The cap keeps an ad that never closes from hanging the run; the last frame lets the
        // wrapper finish handling the close.
        for (int i = 0; i < 1000 && ads.sim->Showing(); ++i) Frame();
        Frame();
    }

    adstest::Ads ads;
};

TEST_F(AdsWrapper, StartsOnlyAfterTheDependencyCheckAndTheFetchThenRequestsInOrder) {
    auto settings = adstest::Settings();
    ads = adstest::Install(world, settings);
    auto* m = Make("Ads")->Add<TambaManager>();
    m->setting.openPopups = {"open"};
    m->setting.videos = {"video"};
    m->setting.x2Videos = {"x2"};
    m->setting.popups = {"popup"};
    m->setting.popupExits = {"exit"};
    // The value before any check has answered. The first frame brings the answer, 0, but the ads
    // wait for the remote fetch, which is over by the second frame. Requesting earlier would use
    // lists the fetch could still replace.
    EXPECT_EQ(m->dependencyStatus, 7);
    Frame();
    EXPECT_EQ(m->dependencyStatus, 0);
    EXPECT_FALSE(m->AdsInitialised());
    EXPECT_TRUE(ads.Loads().empty());
    Frame();
    EXPECT_TRUE(m->AdsInitialised());
    EXPECT_EQ(ads.Loads(), (Strings{"open", "video", "x2", "popup", "exit"}));
}

TEST_F(AdsWrapper, AnUnavailableAnalyticsServiceLeavesEveryPlacementUninitialised) {
    auto settings = adstest::Settings();
    adstest::Fill(settings, "popup");
    // A status other than 0 stops the start-up before any request. The game must still go on, so
    // an interstitial that cannot be shown returns false and runs its callback before returning.
    settings.dependencyStatus = 2;
    auto* m = Start(settings, {"popup"}, {"video"});
    EXPECT_EQ(m->dependencyStatus, 2);
    EXPECT_FALSE(m->AdsInitialised());
    EXPECT_TRUE(ads.Loads().empty());
    int ran = 0;
    EXPECT_FALSE(m->ShowPopupInGame([&] { ++ran; }));
    EXPECT_EQ(ran, 1) << "no ad: the callback runs at once";
}

TEST_F(AdsWrapper, ALoadedInterstitialIsShownOnceAndReloadedFromTheFirstIdentifierWhenClosed) {
    auto settings = adstest::Settings();
    // Only the second identifier fills, so start-up asks for "a", fails, and ends up holding "b".
    // That makes a reload from the start of the list distinguishable from a repeat of the
    // identifier that worked.
    adstest::Fill(settings, "b");
    auto* m = Start(settings, {"a", "b"}, {"video"});
    ASSERT_TRUE(m->interstitial && m->interstitial->IsLoaded());
    EXPECT_EQ(m->interstitial->UnitId(), "b");
    EXPECT_EQ(m->countPopupInGame, 0) << "a load resets the counter";
    const size_t loadsBefore = ads.Loads().size();

    int closed = 0;
    EXPECT_TRUE(m->ShowPopupInGame([&] { ++closed; }));
    EXPECT_EQ(ads.Events(), (Strings{"CallPopupInGame", "ShowPopupInGame"}));
    ASSERT_EQ(ads.sim->Shown().size(), 1u);
    Frame();
    EXPECT_EQ(closed, 0) << "the callback waits for the close";
    WatchToTheEnd();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(m->callbackPopup);
    EXPECT_EQ(ads.sim->Shown().size(), 1u);
    // Loads builds a new vector at each call, so one copy is kept to take both iterators from.
    // Only its first new entry is checked, because "a" fails again and "b" may follow it.
    const Strings loads = ads.Loads();
    Strings after(loads.begin() + static_cast<long>(loadsBefore), loads.end());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "a") << "reloaded from popups[0]";
}

TEST_F(AdsWrapper, InterstitialsFailingDownTheListAreNotRequestedAgainInTheRun) {
    auto* m = Start(adstest::Settings(), {"a", "b"}, {"video"});
    Strings popups;
    for (const std::string& id : ads.Loads())
        if (id == "a" || id == "b") popups.push_back(id);
    EXPECT_EQ(popups, (Strings{"a", "b"}));
    const size_t loads = ads.Loads().size();
    // After the list is used up, each show runs its callback at once and starts no load. The
    // second of running time after each one would expose a delayed request.
    for (int i = 0; i < 3; ++i) {
        int ran = 0;
        EXPECT_FALSE(m->ShowPopupInGame([&] { ++ran; }));
        EXPECT_EQ(ran, 1);
        Run(1.f);
    }
    EXPECT_EQ(ads.Loads().size(), loads) << "a show does not request";
    EXPECT_TRUE(ads.sim->Shown().empty());
}

TEST_F(AdsWrapper, WithoutFocusNothingIsShownAndTheCallbackWaitsForTheNextClose) {
    auto settings = adstest::Settings();
    adstest::Fill(settings, "popup");
    adstest::Fill(settings, "video");
    auto* m = Start(settings, {"popup"}, {"video"});
    m->OnFocus(false);
    int popupRan = 0, rewardRan = 0;
    // False here does not mean the callback ran, unlike the case with no ad loaded: without focus
    // it is stored instead. The attempt is logged as a call, but no show event follows.
    EXPECT_FALSE(m->ShowPopupInGame([&] { ++popupRan; }));
    m->ShowRewardInGame([&] { ++rewardRan; });
    Run(2.f);
    EXPECT_TRUE(ads.sim->Shown().empty());
    EXPECT_EQ(popupRan, 0);
    EXPECT_EQ(rewardRan, 0);
    EXPECT_EQ(ads.Events(), (Strings{"CallPopupInGame", "CallRewardInGame"}));
    ASSERT_TRUE(m->callbackPopup) << "kept until the next close or show";

    m->OnFocus(true);
    // Passing an empty callback overwrites the stored one, so the close of this ad has nothing to
    // run and the earlier callback is lost for good.
    EXPECT_TRUE(m->ShowPopupInGame(nullptr));
    WatchToTheEnd();
    EXPECT_EQ(popupRan, 0) << "the later show replaced the stored callback";
}

TEST_F(AdsWrapper, TheReviveVideoWithNothingLoadedLogsReloadsTheFirstVideoAndRunsNothing) {
    auto* m = Start(adstest::Settings(), {"popup"}, {"v1", "v2"});
    const size_t loads = ads.Loads().size();
    // Set by hand to a value other than 0, so that the reset caused by the new request can be
    // seen.
    m->countVideoInGame = 1;
    int ran = 0;
    m->ShowRewardInGame([&] { ++ran; });
    EXPECT_EQ(ads.Events(), Strings{"CallRewardInGame"});
    ASSERT_GT(ads.Loads().size(), loads);
    // The count taken before the press is also the index of the first request made after it, which
    // must go back to the head of the list.
    EXPECT_EQ(ads.Loads()[loads], "v1");
    EXPECT_EQ(m->countVideoInGame, 0);
    Run(1.f);
    // A missing video must not hand out its reward, so this callback is dropped, whereas a missing
    // interstitial runs its callback at once.
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(m->callbackVideo);
}

TEST_F(AdsWrapper, TheDoubleRewardVideoStandsInWhenTheRevideVideoIsNotLoaded) {
    auto settings = adstest::Settings();
    // Only the double-reward unit fills, so the revive video is missing when the button is
    // pressed. The backup has its own event name, which keeps the two apart in the analytics, and
    // it still pays the revive callback.
    adstest::Fill(settings, "x2");
    auto* m = Start(settings, {"popup"}, {"video"}, {"x2"});
    int ran = 0;
    m->ShowRewardInGame([&] { ++ran; });
    EXPECT_EQ(ads.Events(), (Strings{"CallRewardInGame", "ShowRewardBackupInGame"}));
    WatchToTheEnd();
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(ads.sim->Shown().size(), 1u);
    EXPECT_EQ(ads.sim->Shown()[0].unitId, "x2");
    EXPECT_TRUE(ads.sim->Shown()[0].rewarded);
}

TEST_F(AdsWrapper, ARewardReportedTwiceRunsTheCallbackOnce) {
    auto settings = adstest::Settings();
    adstest::Fill(settings, "video");
    auto* m = Start(settings, {"popup"}, {"video"});
    ASSERT_TRUE(m->rewardInGame && m->rewardInGame->IsLoaded());
    int ran = 0;
    m->ShowRewardInGame([&] { ++ran; });
    EXPECT_EQ(ads.Events(), (Strings{"CallRewardInGame", "ShowRewardInGame"}));
    // Holds the unit while its events are raised by hand, since the wrapper may replace its own
    // pointer. Two reports here and a third from the simulator must add up to one run, so the
    // callback has to be given up the first time it is used.
    std::shared_ptr<services::AdUnit> shown = m->rewardInGame;
    shown->events.rewarded({"coins", 1});
    shown->events.rewarded({"coins", 1});
    EXPECT_EQ(ran, 1);
    WatchToTheEnd();  // and the simulator's own reward
    EXPECT_EQ(ran, 1);
}

TEST_F(AdsWrapper, AVideoClosedBeforeItsRewardRunsNoCallbackAndIsReloaded) {
    auto settings = adstest::Settings();
    // The unit loads and shows but closes without a reward. Closing alone must not pay, yet it
    // must still trigger the next load, so the last request is for the video again.
    adstest::Fill(settings, "video", /*watched=*/false);
    auto* m = Start(settings, {"popup"}, {"video"});
    int ran = 0;
    m->ShowRewardInGame([&] { ++ran; });
    WatchToTheEnd();
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(ads.sim->Shown().size(), 1u);
    EXPECT_FALSE(ads.sim->Shown()[0].rewarded);
    EXPECT_EQ(ads.Loads().back(), "video");
}

TEST_F(AdsWrapper, TheOpeningAndExitInterstitialsAreNotRequestedWithoutNetwork) {
    auto settings = adstest::Settings();
    settings.network = false;
    auto* m = Start(settings, {"popup"}, {"video"});
    // Only the opening and exit placements look at the network before asking; the other three are
    // requested regardless. Their shows then find nothing loaded, log the call and run both
    // callbacks at once.
    EXPECT_EQ(ads.Loads(), (Strings{"video", "x2", "popup"}));
    int ran = 0;
    EXPECT_FALSE(m->ShowPopupOpen([&] { ++ran; }));
    EXPECT_FALSE(m->ShowPopupExit([&] { ++ran; }));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ads.Events(), (Strings{"CallPopupOpen", "CallPopupExit"}));
}

TEST_F(AdsWrapper, TheOpeningInterstitialIsOnlyOfferedWhileShowOpenAdsIsOne) {
    auto settings = adstest::Settings();
    adstest::Fill(settings, "open");
    auto* m = Start(settings, {"popup"}, {"video"});
    // With the switch off, the callback runs at once and not even the call is logged, though the
    // ad is already loaded. Turning it on later shows that same ad, and its callback waits for the
    // close, which brings the count from 1 to 2.
    m->ShowOpenAds = 0;
    int ran = 0;
    EXPECT_FALSE(m->ShowPopupOpen([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(ads.Events().empty());
    m->ShowOpenAds = 1;
    EXPECT_TRUE(m->ShowPopupOpen([&] { ++ran; }));
    EXPECT_EQ(ads.Events(), (Strings{"CallPopupOpen", "ShowPopupOpen"}));
    WatchToTheEnd();
    EXPECT_EQ(ran, 2);
}

TEST_F(AdsWrapper, AnEmptyListIsSkippedRatherThanReadPastItsEnd) {
    auto* m = Start(adstest::Settings(), {}, {});
    EXPECT_TRUE(m->AdsInitialised());
    EXPECT_EQ(ads.Loads(), (Strings{"open", "x2", "exit"}));
    int ran = 0;
    m->ShowRewardInGame([&] { ++ran; });
    EXPECT_FALSE(m->ShowPopupInGame([&] { ++ran; }));
    // The single run comes from the interstitial. The reward call has no video and no loaded
    // backup, so it runs nothing.
    EXPECT_EQ(ran, 1);
}

TEST_F(AdsWrapper, ALaterWrapperLeavesAndCallersKeepTheFirst) {
    auto* first = Start(adstest::Settings(), {"popup"}, {"video"});
    const size_t loads = ads.Loads().size();
    // The duplicate gets a full second in which it could start. An unchanged request count shows
    // that it left before asking for any ads.
    Make("Ads again")->Add<TambaManager>();
    Run(1.f);
    EXPECT_EQ(TambaManager::instance.Get(), first);
    EXPECT_EQ(world.FindAll<TambaManager>().size(), 1u);
    EXPECT_EQ(ads.Loads().size(), loads) << "no second set of ads";
}

TEST_F(AdsWrapper, TestRequestsNameTheEmulatorAndAnInstallationIdKeptInTheSave) {
    auto* m = Start(adstest::Settings(), {"popup"}, {"video"});
    const services::AdRequest request = m->CreateAdRequest();
    ASSERT_EQ(request.testDevices.size(), 2u);
    EXPECT_EQ(request.testDevices[0], "SIMULATOR");
    const std::string id = request.testDevices[1];
    EXPECT_TRUE(game::InstallationId::IsWellFormed(id)) << id;
    EXPECT_EQ(engine::Prefs::Global().GetString(game::InstallationId::kKey), id);
    // The first request creates the identifier and saves it; later ones read it back, so the
    // device keeps one identity across requests and ad units.
    EXPECT_EQ(m->CreateAdRequest().testDevices[1], id) << "made once";
    EXPECT_EQ(m->interstitial->LastRequest().testDevices, request.testDevices);

    engine::Prefs::Global().DeleteAll();  // another installation
    EXPECT_NE(game::InstallationId::Get(engine::Prefs::Global()), id);
    // A stored value of the wrong form is replaced with a new identifier instead of being passed
    // on.
    engine::Prefs::Global().SetString(game::InstallationId::kKey, "not an id");
    EXPECT_TRUE(game::InstallationId::IsWellFormed(game::InstallationId::Get(engine::Prefs::Global())));

    m->setting.isTestDevice = false;
    EXPECT_TRUE(m->CreateAdRequest().testDevices.empty());
}

// The remote "ads_config" from the config server: a value that reads
// replaces the lists (banners stay); one the reader rejects ends the start-up
// with the asset's lists untouched and no ads.
TEST_F(AdsWrapper, TheRemoteAdsConfigReplacesTheListsOrIsRejectedWhole) {
    struct Case {
        const char* name;
        const char* value;
        bool initialised;
        Strings popups;
    };
    // The backslashes stay in these raw strings on purpose. Each value is placed inside a JSON
    // string in the served file, so \" there decodes to a plain quote and the wrapper receives
    // {"popup": [...]} as text to parse a second time.
    const Case cases[] = {
        {"reads",
         R"({\"popup\": [\"remote-popup\"], \"video\": [\"remote-video\"]})",
         true,
         {"remote-popup"}},
        {"not JSON", "{popup", false, {"asset-popup"}},
        {"wrong type", R"({\"popup\": \"remote-popup\"})", false, {"asset-popup"}},
    };
    // The project settings are shared by the whole process, so a copy is kept and put back after
    // the loop; otherwise later tests would look for a server that is gone.
    const engine::Project saved = engine::Project::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nettest::DocumentFolder docs;
        docs.Write("remote-values.json", std::string(R"({"ads_config": ")") + c.value + "\"}");
        nettest::ConfigServerProcess server(docs.Root());
        engine::Project::Get().configHosts = {server.Host()};
        // Each case gets its own world, so no lists, services or fetch results carry over. The
        // HTTP service is added first because the remote fetch goes through it.
        engine::World fresh;
        fresh.AddModule(std::make_unique<services::HttpModule>());
        adstest::Ads remote = adstest::Install(fresh, adstest::Settings());
        auto* m = fresh.CreateObject("Ads")->Add<TambaManager>();
        m->setting.banners = {"asset-banner"};
        m->setting.popups = {"asset-popup"};
        m->setting.videos = {"asset-video"};
        // The config server is a separate process, so real time has to pass as well as game time:
        // each turn runs a frame and then sleeps a millisecond. Status 2 means the fetch has not
        // finished, and the limit gives it at least five seconds.
        for (int i = 0; i < 5000 && remote.analytics->Remote().LastFetchStatus() == 2; ++i) {
            fresh.Frame(0.02f);
            usleep(1000);
        }
        // One more frame lets the wrapper act on the finished fetch. The fetch succeeds even in
        // the rejected cases; it is reading the value that fails there.
        fresh.Frame(0.02f);
        EXPECT_EQ(remote.analytics->Remote().LastFetchStatus(), 0);
        EXPECT_EQ(m->AdsInitialised(), c.initialised);
        EXPECT_EQ(m->setting.popups, c.popups);
        EXPECT_EQ(m->setting.banners, Strings{"asset-banner"});
        if (c.initialised) {
            EXPECT_TRUE(m->setting.x2Videos.empty()) << "replaced by the absent member";
        }
        // The static instance outlives this world. If it stayed set, the next case's wrapper could
        // take itself for a duplicate and leave.
        TambaManager::instance = {};
    }
    engine::Project::Get() = saved;
}

}  // namespace
