// The ads SDK simulator: fills and failures per its settings, events only on
// the main thread's drain, the test overlay and its close button, and the
// settings file.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "services/adsdk/AdOverlay.h"
#include "services/adsdk/AdsModule.h"
#include "services/adsdk/AdsSimulator.h"

namespace {

using services::AdFormat;
using services::AdUnit;
using services::SimulatorSettings;
using Strings = std::vector<std::string>;

constexpr float kStep = 0.02f;

class AdsSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override { engine::Log::SetQuiet(false); }

    // Call this before using sim, which is null until then. It is a borrowed pointer, good as long
    // as the module in the world keeps the simulator.
    void Start(SimulatorSettings settings) {
        auto made = std::make_shared<services::AdsSimulator>(settings);
        sim = made.get();
        world.AddModule(std::make_unique<services::AdsModule>(made));
    }
    // Every event of `ad`, by name, into `seen`.
    void Record(AdUnit& ad) {
        services::AdEvents& e = ad.events;
        e.loaded = [this] { seen.push_back("loaded"); };
        e.failedToLoad = [this](const std::string& m) { seen.push_back("failed: " + m); };
        e.opening = [this] { seen.push_back("opening"); };
        e.started = [this] { seen.push_back("started"); };
        e.rewarded = [this](const services::AdReward&) { seen.push_back("rewarded"); };
        e.closed = [this] { seen.push_back("closed"); };
    }
    void Run(float seconds) {
        // Adding a half before the cut rounds to the nearest frame, so a quotient that comes out
        // just below a whole number does not lose one: 1.1 s gives 55 frames.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Frame(kStep);
    }
    // The unit has to fill and to load in less than the one second run here. The list is cleared
    // afterwards, so a test sees only what follows the load.
    std::shared_ptr<AdUnit> Loaded(AdFormat format, const std::string& id) {
        auto ad = format == AdFormat::Interstitial ? sim->CreateInterstitial(id) : sim->CreateRewarded(id);
        Record(*ad);
        ad->Load({});
        Run(1);
        seen.clear();
        return ad;
    }
    // In order: whether it fills, the seconds to load, the seconds on screen, and whether a
    // rewarded ad is watched to its end.
    static services::SimulatedUnit Unit(bool fill, float load, float show, bool watched = true) {
        return {fill, load, show, watched};
    }

    engine::World world;
    services::AdsSimulator* sim = nullptr;
    Strings seen;
};

TEST_F(AdsSimulatorTest, LoadsEndAfterTheirTimeInFillOrFailure) {
    struct Case {
        const char* name;
        bool network, fill;
        const char* outcome;
    };
    const Case cases[] = {
        {"fills", true, true, "loaded"},
        {"no fill", true, false, "failed: No fill"},
        {"no network", false, true, "failed: Network error: no connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a world and simulator of its own, so no module or pending load carries
        // over to the next.
        engine::World fresh;
        SimulatorSettings s;
        s.network = c.network;
        s.units["u"] = Unit(c.fill, 0.5f, 1);
        auto made = std::make_shared<services::AdsSimulator>(s);
        fresh.AddModule(std::make_unique<services::AdsModule>(made));
        auto ad = made->CreateInterstitial("u");
        Record(*ad);
        ad->Load({});
        // The load takes 0.5 s: 20 frames make 0.4 s, when nothing may have come yet, and 10 more
        // make 0.6 s. Failures wait for the same time as a fill.
        for (int i = 0; i < 20; ++i) fresh.Frame(kStep);
        EXPECT_TRUE(seen.empty()) << "not before its time";
        for (int i = 0; i < 10; ++i) fresh.Frame(kStep);
        EXPECT_EQ(seen, Strings{c.outcome});
        EXPECT_EQ(ad->IsLoaded(), c.fill && c.network);
        seen.clear();
    }
}

TEST_F(AdsSimulatorTest, WithoutSettingsNothingFills) {
    Start({});
    EXPECT_FALSE(sim->HasNetwork());
    auto ad = sim->CreateRewarded("anything");
    Record(*ad);
    ad->Load({});
    Run(2);
    EXPECT_EQ(seen, Strings{"failed: Network error: no connection"});
    // Showing an ad that did not load must do nothing, so the list of shown ads stays empty.
    ad->Show();
    Run(5);
    EXPECT_TRUE(sim->Shown().empty());
}

TEST_F(AdsSimulatorTest, EventsRunOnlyWhenTheMainThreadDrainsTheQueue) {
    Start({});
    auto ad = sim->CreateInterstitial("u");
    Record(*ad);
    std::thread::id ranOn;
    // Replaces the handler from Record, so the failure notes its thread and adds nothing to seen.
    ad->events.failedToLoad = [&](const std::string&) { ranOn = std::this_thread::get_id(); };
    std::thread other([&] { sim->Queue().Post([&] { seen.push_back("posted elsewhere"); }); });
    // Joining first makes sure the task is in the queue, so an empty list means that it waits
    // there and not that it was late.
    other.join();
    EXPECT_TRUE(seen.empty());
    ad->Load({});
    // Called directly instead of through a frame, so the load's time passes without the queue
    // being drained.
    sim->Update(1);
    EXPECT_EQ(ranOn, std::thread::id()) << "posted, not run";
    sim->Queue().Drain();
    EXPECT_EQ(seen, Strings{"posted elsewhere"});
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AdsSimulatorTest, ADestroyedOrReloadedAdHearsNothingOfItsEarlierLoad) {
    SimulatorSettings s;
    s.network = true;
    s.units["slow"] = Unit(true, 1, 1);
    Start(s);
    auto gone = sim->CreateInterstitial("slow");
    Record(*gone);
    gone->Load({});
    gone->Destroy();
    auto reloaded = sim->CreateInterstitial("slow");
    reloaded->Load({});
    Run(0.5f);
    int loads = 0;
    // Set after the first load began and before the second. The first would end at 1 s and the
    // second at 1.5 s, so a count of 1 after 3.5 s means the first was dropped.
    reloaded->events.loaded = [&] { ++loads; };
    reloaded->Load({});
    Run(3);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(loads, 1);
}

TEST_F(AdsSimulatorTest, AShownAdRunsItsEventsInOrderAndIsShownOnce) {
    struct Case {
        const char* name;
        AdFormat format;
        bool watched;
        // A rewarded ad that is not watched closes at half its time, so 2 s on screen become 1.
        float closesAfter;
        Strings events;
    };
    const Case cases[] = {
        {"interstitial", AdFormat::Interstitial, true, 2, {"opening", "closed"}},
        {"rewarded, watched", AdFormat::Rewarded, true, 2, {"opening", "started", "rewarded", "closed"}},
        {"rewarded, closed halfway", AdFormat::Rewarded, false, 1, {"opening", "started", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World fresh;
        SimulatorSettings s;
        s.network = true;
        s.units["u"] = Unit(true, 0.1f, 2, c.watched);
        auto made = std::make_shared<services::AdsSimulator>(s);
        fresh.AddModule(std::make_unique<services::AdsModule>(made));
        auto ad =
            c.format == AdFormat::Interstitial ? made->CreateInterstitial("u") : made->CreateRewarded("u");
        Record(*ad);
        ad->Load({});
        // Ten frames are 0.2 s, enough for the 0.1 s load.
        for (int i = 0; i < 10; ++i) fresh.Frame(kStep);
        seen.clear();
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
        // A second call while the ad is up changes nothing, which the single entry in Shown()
        // confirms below.
        ad->Show();
        // The cap of 1000 frames, or 20 s, keeps an ad that does not close from hanging the test.
        int frames = 0;
        while (made->Showing() && frames < 1000) fresh.Frame(kStep), ++frames;
        EXPECT_NEAR(frames * kStep, c.closesAfter, 2 * kStep);
        EXPECT_EQ(seen, c.events);
        ASSERT_EQ(made->Shown().size(), 1u);
        EXPECT_EQ(made->Shown()[0].rewarded, c.format == AdFormat::Rewarded && c.watched);
        EXPECT_FALSE(fresh.FindByName("AdOverlay"));
        seen.clear();
    }
}

TEST_F(AdsSimulatorTest, TheOverlayCountsDownAndItsCloseButtonEndsTheAdWithoutTheReward) {
    SimulatorSettings s;
    s.network = true;
    // The fallback serves ids without an entry in units, such as the one loaded below.
    s.fallback = Unit(true, 0.1f, 3);
    Start(s);
    auto ad = Loaded(AdFormat::Rewarded, "hilt-test/video");
    ad->Show();
    world.Frame(kStep);
    engine::SceneObject* overlay = world.FindByName("AdOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->IsPersistent()) << "a scene change under it leaves it up";
    engine::SceneObject* title = world.FindByName("AdTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Get<engine::Text>()->text, "Test ad");
    engine::Text* countdown = world.FindByName("AdCountdown")->Get<engine::Text>();
    // The seconds left are rounded up: after one frame 2.98 shows as 3, and after 1.1 s more 1.88
    // shows as 2.
    EXPECT_EQ(countdown->text, "Reward in 3 s");
    Run(1.1f);
    EXPECT_EQ(countdown->text, "Reward in 2 s");

    engine::SceneObject* close = world.FindByName("AdClose");
    ASSERT_TRUE(close && close->Get<services::AdCloseButton>());
    // The handler is called directly, so no input module is needed. The ad ends well before its 3
    // s, so the events go from started to closed with no reward between.
    close->Get<services::AdCloseButton>()->OnPointerClick({});
    world.Frame(kStep);
    EXPECT_FALSE(sim->Showing());
    EXPECT_FALSE(world.FindByName("AdOverlay"));
    EXPECT_EQ(seen, (Strings{"opening", "started", "closed"}));
    EXPECT_FALSE(sim->Shown()[0].rewarded);
}

// As a phone stops the app behind a full-screen ad, the game's time stands
// while one is up, even if the game sets its time scale meanwhile.
TEST_F(AdsSimulatorTest, TheGameStandsStillBehindAnAdOnScreen) {
    SimulatorSettings s;
    s.network = true;
    s.fallback = Unit(true, 0.1f, 2);
    Start(s);
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        auto ad = Loaded(format, "hilt-test/unit");
        ad->Show();
        world.Frame(kStep);
        // Read once the ad is up, then compared for exact equality, as no game time at all may be
        // added while it shows.
        const double shownAt = world.GetTime().gameTime;
        engine::Time::SetTimeScale(1);
        Run(1);
        EXPECT_TRUE(sim->Showing());
        EXPECT_EQ(world.GetTime().gameTime, shownAt);
        // Together with the time before, this is 2.22 s, past the ad's 2 s. The frames left over
        // let the game time move on again.
        Run(1.2f);
        EXPECT_FALSE(sim->Showing());
        EXPECT_GT(world.GetTime().gameTime, shownAt);
        EXPECT_EQ(seen.back(), "closed");
    }
    // Closed early by the viewer, too.
    auto ad = Loaded(AdFormat::Rewarded, "hilt-test/unit");
    ad->Show();
    world.Frame(kStep);
    ASSERT_TRUE(world.GetTime().suspended);
    world.FindByName("AdClose")->Get<services::AdCloseButton>()->OnPointerClick({});
    // No frame runs after the click, so closing the ad has to lift the suspension at once.
    EXPECT_FALSE(world.GetTime().suspended);
}

TEST(SimulatorSettings, ReadsUnitsAndRefusesWhatItDoesNotKnowNamingTheMember) {
    SimulatorSettings s;
    std::string error;
    ASSERT_TRUE(SimulatorSettings::FromJson(
        R"({"network": true, "dependencyStatus": 3, "platform": "iOS",
            "default": {"fill": true, "showSeconds": 1.5},
            "units": {"a": {"fill": false, "loadSeconds": 2, "watched": false}}})",
        s, error))
        << error;
    EXPECT_TRUE(s.network);
    EXPECT_EQ(s.dependencyStatus, 3);
    EXPECT_EQ(s.platform, "iOS");
    // An id with no entry of its own takes the "default" member's values.
    EXPECT_TRUE(s.Unit("other").fill);
    EXPECT_FLOAT_EQ(s.Unit("other").showSeconds, 1.5f);
    EXPECT_FALSE(s.Unit("a").fill);
    EXPECT_FLOAT_EQ(s.Unit("a").loadSeconds, 2);
    EXPECT_FALSE(s.Unit("a").watched);

    struct Case {
        const char* text;
        const char* named;
    };
    // An error has to name the member by its full path, such as units.a.fill. The last text is
    // broken JSON with no member to name, and its empty string matches whatever the message says,
    // so there only the refusal is tested.
    const Case bad[] = {
        {"[]", "not a JSON object"},
        {R"({"netwerk": true})", "netwerk"},
        {R"({"network": 1})", "network"},
        {R"({"units": {"a": {"fill": "yes"}}})", "units.a.fill"},
        {R"({"units": {"a": {"loadSeconds": -1}}})", "units.a.loadSeconds"},
        {R"({"default": {"showSeconds": 1e9}})", "default.showSeconds"},
        {R"({"units": {"a": {"colour": 1}}})", "units.a.colour"},
        {R"({"dependencyStatus": 0.5})", "dependencyStatus"},
        {"{", ""},
    };
    for (const Case& c : bad) {
        SimulatorSettings out;
        out.platform = "kept";
        EXPECT_FALSE(SimulatorSettings::FromJson(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
        EXPECT_EQ(out.platform, "kept") << "left untouched";
    }
    // A file that cannot be read is refused as well, and the message gives its path.
    EXPECT_FALSE(SimulatorSettings::Load("/no/such/ads.json", s, error));
    EXPECT_NE(error.find("/no/such/ads.json"), std::string::npos) << error;
}

}  // namespace
