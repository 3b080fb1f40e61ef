// The older ad components on the simulator: the revive-for-video flow and its
// toasts, the spaced retries of a failing video, and the kept interstitial.
#include "AdsTestSupport.h"
#include "PlayerTestWorld.h"
#include "game/ads/AdVideo.h"
#include "game/ads/AdsVideoManager.h"
#include "game/ui/Toast.h"

namespace {

using game::AdsVideoManager;
using game::AdVideo;
using Strings = std::vector<std::string>;

class OlderAds : public playertest::PlayerWorld {
protected:
    // The list of toasts is static, so it is cleared after the opening frame, to drop anything the
    // level itself showed, and again in TearDown for the next test.
    void SetUp() override {
        Ground();
        LevelManagers();
        Hero(0);
        Frames(1);
        game::Toast::ShownTexts().clear();
    }
    void TearDown() override { game::Toast::ShownTexts().clear(); }
    // The simulator must be in the world before the components that use it, and the identifiers
    // must be in place before the frame at the end, which starts both components.
    void Start(services::SimulatorSettings settings, Strings videos) {
        ads = adstest::Install(world, settings);
        manager = Object("AdsVideoManager", {})->Add<AdsVideoManager>();
        manager->ListRewardRetrive = std::move(videos);
        video = Object("AdVideo", {})->Add<AdVideo>();
        Frames(1);
    }
    // The limit of 1000 frames turns an ad that never closes into a failed check instead of a
    // hang. The extra frame lets work left over from the close finish. With nothing showing, it
    // only runs that one frame.
    void WatchToTheEnd() {
        for (int i = 0; i < 1000 && ads.sim->Showing(); ++i) Frames(1);
        Frames(1);
    }
    const Strings& Toasts() { return game::Toast::ShownTexts(); }

    adstest::Ads ads;
    AdsVideoManager* manager = nullptr;
    AdVideo* video = nullptr;
};

TEST_F(OlderAds, WithNoVideoReadyTheButtonSaysSoAndLoadsTheFirstIdentifier) {
    Start(adstest::Settings(), {"a", "b"});
    EXPECT_TRUE(ads.Loads().empty()) << "the first load waits for the first press";
    video->ShowVideo();
    EXPECT_EQ(Toasts(), Strings{AdVideo::kNotReady});
    EXPECT_EQ(ads.Loads(), Strings{"a"});
    EXPECT_EQ(events.revives, 0);
}

TEST_F(OlderAds, AVideoClosedBeforeItsRewardIsCancelledAndRevivesNobody) {
    auto settings = adstest::Settings();
    // An unwatched fill loads normally but closes without giving its reward. The first press only
    // starts the load; half a second covers the 0.1 second load, and the second press shows the
    // video.
    adstest::Fill(settings, "a", /*watched=*/false);
    Start(settings, {"a"});
    video->ShowVideo();
    Seconds(0.5f);
    ASSERT_TRUE(manager->IsRewardReady());
    video->ShowVideo();
    ASSERT_TRUE(ads.sim->Showing());
    WatchToTheEnd();
    EXPECT_EQ(Toasts(), (Strings{AdVideo::kNotReady, AdVideo::kCanceled}));
    EXPECT_EQ(events.revives, 0);
    EXPECT_EQ(ads.Loads(), (Strings{"a", "a"})) << "a new load after the close";
}

TEST_F(OlderAds, AVideoWatchedToItsRewardRevivesOnceAfterTheClose) {
    auto settings = adstest::Settings();
    adstest::Fill(settings, "a");
    Start(settings, {"a"});
    video->ShowVideo();
    Seconds(0.5f);
    video->ShowVideo();
    // A shared copy keeps the shown unit alive while its events are raised by hand, since the
    // manager loads a new video after a close and may replace its own pointer.
    std::shared_ptr<services::AdUnit> shown = manager->rewardBasedVideo;
    ASSERT_TRUE(shown);
    shown->events.rewarded({"coins", 1});
    EXPECT_EQ(events.revives, 0) << "the reward alone does not revive";
    shown->events.closed();
    EXPECT_EQ(events.revives, 1);
    shown->events.closed();
    EXPECT_EQ(events.revives, 1) << "a second close without a reward is a cancel";
    EXPECT_EQ(Toasts().back(), AdVideo::kCanceled);

    Seconds(0.5f);
    // Clearing the first round's toasts makes the empty list below mean that this round was
    // neither refused nor cancelled.
    game::Toast::ShownTexts().clear();
    video->ShowVideo();
    WatchToTheEnd();
    EXPECT_EQ(events.revives, 2) << "the simulator's own reward and close";
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(OlderAds, FailingVideosGoRoundTheListWithAGrowingPause) {
    Start(adstest::Settings(0.1f), {"a", "b"});
    video->ShowVideo();
    // With pauses of 1, 2, 4, 8 and 16 seconds plus 0.1 for each load, requests fall at about 0,
    // 1.1, 3.2, 7.3, 15.4 and 31.5 seconds, so about six fit into 40. The gaps must keep growing
    // when the identifier changes, so the failure count belongs to the whole list and not to one
    // entry.
    Seconds(40);
    const auto& asked = ads.sim->LoadsAsked();
    ASSERT_GE(asked.size(), 5u);
    double lastGap = 0;
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].unitId, i % 2 ? "b" : "a") << i;
        if (i == 0) continue;
        const double gap = asked[i].at - asked[i - 1].at;
        EXPECT_GT(gap, lastGap) << "retry " << i;
        lastGap = gap;
    }
    EXPECT_LT(asked.size(), 10u) << "no tight loop";
}

TEST(OlderAdsRetry, ThePauseDoublesUpToItsCap) {
    struct Case {
        int failures;
        float seconds;
    };
    // The pause is 2 to the power of failures - 1, capped at 60: six failures give 32, and seven
    // would give 64 but are cut to 60. The count of 1000 checks that a huge power does not
    // overflow past the cap.
    for (Case c : {Case{1, 1}, {2, 2}, {3, 4}, {6, 32}, {7, 60}, {1000, 60}})
        EXPECT_FLOAT_EQ(AdsVideoManager::RetryDelay(c.failures), c.seconds) << c.failures;
}

TEST_F(OlderAds, OffAndroidTheVideoIsNotShownAndNothingRuns) {
    auto settings = adstest::Settings();
    adstest::Fill(settings, "a");
    settings.platform = "Linux";
    Start(settings, {"a"});
    video->ShowVideo();
    Seconds(0.5f);
    // The video does load on this platform; only showing it is held back. The second press
    // therefore adds no toast, and the single one comes from the first press.
    ASSERT_TRUE(manager->IsRewardReady());
    video->ShowVideo();
    WatchToTheEnd();
    EXPECT_TRUE(ads.sim->Shown().empty());
    EXPECT_EQ(Toasts(), Strings{AdVideo::kNotReady});
    EXPECT_EQ(events.revives, 0);
}

TEST_F(OlderAds, TheKeptInterstitialStartsWithTheOpeningListAndFallsBackAlongBoth) {
    // Start is not used here because it fills only the video list and runs a frame, while the
    // popup lists must be set before the manager's first frame.
    ads = adstest::Install(world, adstest::Settings());
    manager = Object("AdsVideoManager", {})->Add<AdsVideoManager>();
    manager->ListPopupOpen = {"o1", "o2"};
    manager->ListPopupIngame = {"p1", "p2"};
    Seconds(1);
    // o1 fails: p2 is asked for, then o2 replaces it in the same handler.
    EXPECT_EQ(ads.Loads(), (Strings{"o1", "p2", "o2"}));
    ASSERT_TRUE(manager->interstitial);
    // This refers into the current interstitial, so it is read completely before
    // RequestIntertisial0 below asks for another one.
    const services::AdRequest& r = manager->interstitial->LastRequest();
    EXPECT_EQ(r.testDevices, (Strings{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
    EXPECT_EQ(r.keywords, Strings{"game"});
    EXPECT_EQ(r.gender, services::AdGender::Male);
    EXPECT_EQ(r.birthday, "1985-01-01");
    EXPECT_FALSE(r.childDirected);
    EXPECT_EQ(r.extras.at("color_bg"), "9B30FF");
    manager->RequestIntertisial0();
    EXPECT_EQ(ads.Loads().back(), "p1");
}

TEST_F(OlderAds, ASecondComponentOfEachLeavesAtOnce) {
    Start(adstest::Settings(), {"a"});
    // The extras get a couple of frames to remove themselves. The first manager must remain the
    // one callers find, since it holds the loaded ads.
    Object("AdsVideoManager 2", {})->Add<AdsVideoManager>();
    Object("AdVideo 2", {})->Add<AdVideo>();
    Frames(2);
    EXPECT_EQ(world.FindAll<AdsVideoManager>().size(), 1u);
    EXPECT_EQ(world.FindAll<AdVideo>().size(), 1u);
    EXPECT_EQ(AdsVideoManager::InstanceIfAny(world), manager);
}

}  // namespace
