// The on-screen buttons: direction buttons held across physics steps, the
// jump, strike and throw buttons, and the knife button's own cooldown.
#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/AttackUI.h"
#include "game/player/ButtonShotKnife.h"
#include "game/player/JumpUI.h"
#include "game/player/MoveUI.h"
#include "game/player/ShotUI.h"
#include "game/state/UtilsLocal.h"

namespace playertest {
namespace {

// Puts a hero on the ground and the on-screen buttons under one HUD object. SetUp then runs five
// frames, 0.1 s, so each test starts with a settled hero and buttons that have already been
// running.
class TouchControlsTest : public PlayerWorld {
protected:
    void SetUp() override {
        Ground();
        Hero();
        SceneObject* hud = Object("HUD", {});
        left = Object("ButtonLeft", {}, 0, hud)->Add<game::MoveUI>();
        left->direct = -1;
        right = Object("ButtonRight", {}, 0, hud)->Add<game::MoveUI>();
        jump = Object("ButtonJump", {}, 0, hud)->Add<game::JumpUI>();
        attack = Object("ButtonAttack", {}, 0, hud)->Add<game::AttackUI>();
        shot = Object("ButtonShot", {}, 0, hud)->Add<game::ShotUI>();
        knife = Object("ButtonShotKnife", {}, 0, hud)->Add<game::ButtonShotKnife>();
        Frames(5);
    }
    int SwordEvents() const {
        int n = 0;
        // Each match adds 1, so this counts the events that take one knife from the hero's stock.
        for (auto& e : events.items) n += e.itemsType == game::ItemsType::Sword && e.NumberItems == -1;
        return n;
    }
    // No pool under the bullet's name means that nothing has been thrown yet, which counts as
    // zero.
    size_t KnivesOut() {
        engine::ObjectPool* p = engine::Pools::Find(game::UtilsLocal::nameBullet);
        return p ? p->SpawnedCount() : 0;
    }

    game::MoveUI *left = nullptr, *right = nullptr;
    game::JumpUI* jump = nullptr;
    game::AttackUI* attack = nullptr;
    game::ShotUI* shot = nullptr;
    game::ButtonShotKnife* knife = nullptr;
};

// One second is 50 steps of 0.02 s, and a speed of 6 gives 0.12 a step, 6 units in all. After the
// release the position must stay exactly equal, so the hero may not coast.
TEST_F(TouchControlsTest, HoldingADirectionForOneSecondMovesSpeedPlayerUnits) {
    float x0 = hero->Position().x;
    right->OnPress(true);
    Seconds(1);
    right->OnPress(false);
    EXPECT_NEAR(hero->Position().x - x0, 6.f, 1e-3f);
    float x1 = hero->Position().x;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(hero->Position().x, x1);
}

TEST_F(TouchControlsTest, BothDirectionsHeldCancelOut) {
    float x0 = hero->Position().x;
    left->OnPress(true);
    right->OnPress(true);
    Seconds(0.5f);
    EXPECT_NEAR(hero->Position().x, x0, 1e-4f);
}

TEST_F(TouchControlsTest, ReleasesOfJumpStrikeAndThrowDoNothing) {
    auto* anim = hero->Get<engine::Animator>();
    jump->OnPress(false);
    attack->OnPress(false);
    shot->OnPress(false);
    Frames(1);
    EXPECT_FALSE(anim->GetBool("Attack"));
    EXPECT_EQ(KnivesOut(), 0u);
    EXPECT_TRUE(game::PlayerControler::Grounded());
    // A real press on the same button does lift the hero, which shows that the earlier release was
    // ignored rather than the button being dead.
    jump->OnPress(true);
    Frames(3);
    EXPECT_FALSE(game::PlayerControler::Grounded());
}

// The throw button puts a knife in the air without raising a Sword event, whereas ShotKnife on the
// knife button does raise one.
TEST_F(TouchControlsTest, TheThrowButtonSpendsNoKnife) {
    shot->OnPress(true);
    Frames(1);
    EXPECT_EQ(KnivesOut(), 1u);
    EXPECT_EQ(SwordEvents(), 0);
}

// Uses the plain PlayerWorld, so no frames have run when the button is made and its wait is timed
// from zero. The presses come after 5 frames (0.1 s) and 11 frames (0.22 s), one on each side of
// 0.2 s.
TEST_F(PlayerWorld, KnifeButtonIgnoresItsFirstPointTwoSeconds) {
    auto* knife = Object("ButtonShotKnife", {})->Add<game::ButtonShotKnife>();
    Seconds(0.1f);
    knife->ShotKnife();
    EXPECT_TRUE(events.items.empty());
    Seconds(0.12f);
    knife->ShotKnife();
    ASSERT_EQ(events.items.size(), 1u);
    EXPECT_EQ(events.items[0].itemsType, game::ItemsType::Sword);
    EXPECT_EQ(events.items[0].NumberItems, -1);
}

TEST_F(TouchControlsTest, KnifePressTooSoonIsIgnoredAndDoesNotRestartTheCooldown) {
    // With the 0.1 s from SetUp the button is now 0.3 s old, past its opening wait.
    Seconds(0.2f);
    knife->ShotKnife();
    ASSERT_EQ(SwordEvents(), 1);
    Seconds(0.1f);
    knife->ShotKnife();  // too soon
    EXPECT_EQ(SwordEvents(), 1);
    // Only 0.12 s have passed since the refused press, so this one would be refused too if that
    // press had restarted the cooldown.
    Seconds(0.12f);  // 0.22 s after the accepted press
    knife->ShotKnife();
    EXPECT_EQ(SwordEvents(), 2);
}

}  // namespace
}  // namespace playertest
