// Death, checkpoints and the revive dialog, with the game manager in charge.
#include "AdsTestSupport.h"
#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/ads/TambaManager.h"
#include "game/pickups/MargnetItem.h"
#include "game/player/CharacterDead.h"
#include "game/player/VictoryPoint.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/Toast.h"
#include "kit/health/Health.h"
#include "kit/managers/GameManager.h"

namespace playertest {
namespace {

// The level lies along x: the hero starts at 0, the checkpoint covers 4.5 to 5.5 and the deadly
// box 11 to 13. Tests jump between them with Place, so the hero touches only what a test sends it
// to.
class ReviveTest : public PlayerWorld {
protected:
    void SetUp() override {
        Ground();
        LevelManagers();
        Hero(0);
        checkpoint = Checkpoint({5, 1.5f});
        SceneObject* pit = TriggerBox("KillArea", {12, 1}, {2, 2});
        pit->Add<game::VictoryPoint>()->currentPoint = game::TypePoint::Dead;
        world.ActivateTree(pit, nullptr);
        Frames(1);
    }
    // Gold lives in two places, the saved sum in the preferences and the points of the current
    // run. A revive is paid from both together.
    void Gold(int saved, int points) {
        engine::Prefs::Global().SetInt(game::UtilsLocal::SUM_COINS, saved);
        kit::GameManager::Instance()->SetPoints(points);
    }
    void DieInThePit() {
        Place({12, kHeroStandY});
        // 1.6 s is 80 frames, well past the level manager's respawnDelay of 0.5 s, so the
        // resulting dialog is open when this returns.
        Seconds(1.6f);
    }
    int Saved() const { return engine::Prefs::Global().GetInt(game::UtilsLocal::SUM_COINS); }
    int Points() const { return kit::GameManager::Instance()->points; }
    SceneObject* checkpoint = nullptr;
};

TEST_F(ReviveTest, CheckpointEffectsHappenOnce) {
    size_t effects = audio->PlayedEffects().size();
    Place({5, kHeroStandY});
    EXPECT_EQ(levelManager->CurrentCheckpoint(), checkpoint->Get<kit::Checkpoint>());
    // The disabled collider is what makes the checkpoint work once: coming back later in this test
    // touches nothing, so neither the sound nor the effect repeats.
    EXPECT_FALSE(checkpoint->Get<engine::BoxCollider>()->Enabled());
    ASSERT_EQ(audio->PlayedEffects().size(), effects + 1);
    EXPECT_EQ(audio->PlayedEffects().back().clip, "checkpoint");
    ASSERT_NE(world.FindByName("Effect"), nullptr);
    EXPECT_EQ(world.FindByName("Effect")->Position(), checkpoint->Position());
    size_t before = world.ObjectCount();
    Place({0, kHeroStandY});
    Place({5, kHeroStandY});
    EXPECT_EQ(audio->PlayedEffects().size(), effects + 1);
    EXPECT_EQ(world.ObjectCount(), before);
}

TEST_F(ReviveTest, DeathWithoutACheckpointOpensTheFailDialog) {
    // The hero never visits the checkpoint here, so there is nowhere to revive.
    DieInThePit();
    EXPECT_TRUE(fail.Open());
    EXPECT_FALSE(revive.Open());
}

TEST_F(ReviveTest, DeathAnimationRunsFromDeathToRevive) {
    auto* anim = hero->Get<engine::Animator>();
    Place({5, kHeroStandY});
    // Damage of 5 against an initial health of 1 kills at once, without the pit, and leaves the
    // hero at the checkpoint.
    hero->Get<kit::Health>()->Damage(5, nullptr, 0);
    EXPECT_TRUE(anim->GetBool("Deading"));
    EXPECT_EQ(character->movementState.CurrentState(), kit::MovementStates::Null);
    Seconds(1.6f);
    ASSERT_TRUE(revive.Open());
    // The gold is set while the dialog is already open and matches the first price of 50 exactly.
    Gold(50, 0);
    reviveDialog->ButtonReviveByGold();
    Frames(1);
    EXPECT_FALSE(anim->GetBool("Deading"));
    EXPECT_EQ(character->conditionState.CurrentState(), kit::CharacterConditions::Normal);
}

TEST_F(ReviveTest, PitDeathThenGoldReviveBringsTheHeroBackAtTheCheckpoint) {
    Place({5, kHeroStandY});
    Gold(120, 30);
    DieInThePit();
    ASSERT_TRUE(revive.Open());
    EXPECT_EQ(priceText->text, "50");
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_FALSE(follow->Enabled());
    // Set by hand so that the check after the button shows the revive itself switching the magnet
    // off.
    game::MargnetItem::isHit = true;
    reviveDialog->ButtonReviveByGold();
    EXPECT_FALSE(game::MargnetItem::isHit);
    EXPECT_TRUE(hero->ActiveSelf());
    EXPECT_TRUE(follow->Enabled());
    EXPECT_EQ(events.revives, 1);
    EXPECT_FALSE(revive.Open());
    EXPECT_NEAR(hero->Position().x, 5, 1e-4f);
    // The checkpoint's y of 1.5 plus its spawn offset of -0.72 gives 0.78, the standing height.
    EXPECT_NEAR(hero->Position().y, kHeroStandY, 1e-4f);
    // 120 saved plus 30 points minus the price of 50 leaves 100. The whole remainder moves into
    // the saved sum and the run's points drop to 0.
    EXPECT_EQ(Saved(), 100);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(pointsText->text, "100");
    // The revive effect: 0.5 left of and 1.7 below the current checkpoint.
    std::vector<SceneObject*> fx;
    world.Walk([&](SceneObject* o) {
        if (o->name == "Effect") fx.push_back(o);
        return true;
    });
    ASSERT_EQ(fx.size(), 2u);
    Vec3 c = checkpoint->Position();
    // The first effect came from touching the checkpoint, the second from the revive, so the walk
    // must meet them in the order they were made. From (5, 1.5) the second belongs at (4.5, -0.2).
    EXPECT_EQ(fx[1]->Position(), (Vec3{c.x - 0.5f, c.y - 1.7f, 0}));
    // A few more frames show that the hero stays alive and the old death is not handled again.
    Frames(5);
    EXPECT_TRUE(hero->ActiveSelf());
}

// Falling short of the price is said in the revive dialog's own line, which
// the next opening restores; no other dialog opens and nothing is taken.
TEST_F(ReviveTest, PriceRisesByFiftyAndAShortfallIsSaidInTheDialog) {
    Place({5, kHeroStandY});
    Gold(120, 30);
    const std::string line = messageText->text;
    struct Step {
        int price;
        bool revived;
        int savedAfter;
        std::string message;
    };
    int revives = 0;
    // Starting from 120 + 30 = 150 gold, the first revive leaves 100 and the second leaves 0, so
    // the third, at 150, is refused.
    for (const Step& s : {Step{50, true, 100, line},
                          {100, true, 0, line},
                          {150, false, 0, "Only 0 gold, a revive costs 150"}}) {
        SCOPED_TRACE(s.price);
        DieInThePit();
        ASSERT_TRUE(revive.Open());
        EXPECT_EQ(priceText->text, std::to_string(s.price));
        EXPECT_EQ(messageText->text, line);
        EXPECT_EQ(reviveDialog->Price(), s.price);
        reviveDialog->ButtonReviveByGold();
        // The bool adds 1 for a paid revive and 0 for a refused one, which keeps the running total
        // in step with the event log.
        revives += s.revived;
        EXPECT_EQ(events.revives, revives);
        EXPECT_FALSE(shop.Open());
        EXPECT_EQ(revive.Open(), !s.revived);
        EXPECT_EQ(Saved(), s.savedAfter);
        if (!s.revived) {
            EXPECT_EQ(messageText->text, s.message);
        }
        Frames(1);
    }
    // A refused attempt does not raise the price; it stays at 150 rather than going to 200.
    EXPECT_EQ(reviveDialog->Price(), 150);
    revive.manager->ExitDialog();
    revive.manager->ShowDialog();
    EXPECT_EQ(messageText->text, line);
}

TEST_F(ReviveTest, ExactlyThePriceRevivesAndLeavesNothing) {
    Place({5, kHeroStandY});
    // 20 + 30 is exactly the price of 50, the boundary where a revive must still succeed.
    Gold(20, 30);
    DieInThePit();
    reviveDialog->ButtonReviveByGold();
    EXPECT_EQ(events.revives, 1);
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(pointsText->text, "0");
}

TEST_F(ReviveTest, APointsTextThatIsNoNumberCostsNothingAndRevivesNobody) {
    Place({5, kHeroStandY});
    Gold(500, 0);
    DieInThePit();
    // The dialog takes the available gold from the points text, and the whole text has to be a
    // number: "12 gold" must not count as 12. The last entry is all digits but too large for a
    // 32-bit int. The 500 saved would cover the price, so a revive here could only come from
    // misreading the text.
    for (const char* text : {"", "12 gold", "1,000", "abc", "99999999999"}) {
        SCOPED_TRACE(text);
        pointsText->text = text;
        reviveDialog->ButtonReviveByGold();
        EXPECT_EQ(events.revives, 0);
        EXPECT_EQ(Saved(), 500);
        EXPECT_TRUE(revive.Open());
        EXPECT_FALSE(shop.Open());
    }
}

// The video button revives only through a watched video, 0.3 s after the
// reward, and switches the magnet off either way. Without a video it is
// dimmed and a press says so in a toast.
class ReviveByVideo : public ReviveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ReviveByVideo, RevivesOnlyWhenAVideoIsThere) {
    const bool videoLoaded = GetParam();
    auto settings = adstest::Settings(0.1f, /*showSeconds=*/0);
    // This line is the only difference in setup between the two runs; without it no video is
    // loaded.
    if (videoLoaded) adstest::Fill(settings, "video");
    adstest::Install(world, settings);
    auto* ads = Object("Ads", {})->Add<game::TambaManager>();
    ads->setting.videos = {"video"};
    ads->setting.x2Videos = {"x2"};
    Object("Toast", {})->Add<game::Toast>();
    Place({5, kHeroStandY});
    DieInThePit();
    game::MargnetItem::isHit = true;
    // One frame lets the open dialog update the button's dimming before it is checked.
    Frames(1);
    EXPECT_EQ(game::DialogRevivePlayer::VideoReady(), videoLoaded);
    EXPECT_EQ(videoAlpha->alpha < 1.f, !videoLoaded);
    // The list of shown texts is static and shared, so earlier toasts are dropped before the
    // press.
    game::Toast::ShownTexts().clear();
    reviveDialog->ButtonShowVideo();
    EXPECT_EQ(game::Toast::ShownTexts(),
              videoLoaded ? std::vector<std::string>{} : std::vector<std::string>{"Video not ready!"});
    EXPECT_FALSE(game::MargnetItem::isHit);
    // 0.2 s is still short of the 0.3 s delay, so even a watched video has revived nobody yet. The
    // next 0.3 s brings the total to 0.5 s, past it.
    Seconds(0.2f);
    EXPECT_EQ(events.revives, 0);
    Seconds(0.3f);
    EXPECT_EQ(events.revives, videoLoaded ? 1 : 0);
    EXPECT_EQ(revive.Open(), !videoLoaded);
}

// Bool() runs the test with false and then true; the lambda turns those into the readable names
// "NotThere" and "Watched".
INSTANTIATE_TEST_SUITE_P(Video, ReviveByVideo, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Watched" : "NotThere"; });

TEST_F(ReviveTest, GivingUpOpensTheFailDialogOverTheReviveDialog) {
    Place({5, kHeroStandY});
    DieInThePit();
    reviveDialog->ButtonNo();
    EXPECT_TRUE(fail.Open());
    EXPECT_TRUE(revive.Open());
}

}  // namespace
}  // namespace playertest
