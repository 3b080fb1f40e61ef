// The hero's moves, jumps and throws, in a world with physics.
#include <cmath>
#include <nlohmann/json.hpp>

#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/SpriteView.h"
#include "game/player/MoveUI.h"
#include "game/state/UtilsLocal.h"
#include "kit/level/LevelManager.h"

namespace playertest {
namespace {

// Gives the hero's controller its orders by direct calls, runs frames so that physics acts on
// them, and reads the outcome from the body's velocity, the animator's parameters, the sprite's
// facing and the bullet pool. The fixture stands the hero on a floor first, since a first jump
// needs ground under him. The last test uses the plain player world instead and feeds the scene
// loader different spellings of the ground layers.
class PlayerControlerTest : public PlayerWorld {
protected:
    void SetUp() override {
        Ground();
        Hero();
        Frames(5);  // settle on the ground
    }
    engine::Animator& Anim() { return *hero->Get<engine::Animator>(); }
    engine::SpriteView& Sprite() { return *hero->Get<engine::SpriteView>(); }
    engine::Body& HeroBody() { return *hero->Get<engine::Body>(); }
    float VerticalSpeed() { return HeroBody().Velocity().y; }
    engine::ObjectPool* Bullets() { return engine::Pools::Find(game::UtilsLocal::nameBullet); }
    // A pool that is not found counts as no knives, so this can be asked before any throw. A count
    // above zero also proves that Bullets() is not null.
    size_t KnivesOut() { return Bullets() ? Bullets()->SpawnedCount() : 0; }
};

// The animator gets the size of the direction without its sign: -0.5 gives 0.5. Only the facing
// tells left from right.
struct MoveCase {
    float direct;
    float speedParam;
    bool mirrored;  // after a first step facing right
};

TEST_F(PlayerControlerTest, MovesByDirectionAndFacesIt) {
    for (MoveCase c :
         {MoveCase{0, 0, false}, {0.5f, 0.5f, false}, {1, 1, false}, {-0.5f, 0.5f, true}, {-1, 1, true}}) {
        SCOPED_TRACE(c.direct);
        // The hero is shared by all cases and a turn would carry over, so each one starts facing
        // right.
        Sprite().flipX = false;
        float x0 = hero->Position().x;
        controler->UpdateMovementHandlerUI(c.direct);  // outside a physics step: the frame's duration
        // Six units a second for 0.02 s: direction 1 moves him 0.12 and -0.5 moves him -0.06. No
        // frame runs in between, so the call itself does the moving.
        EXPECT_NEAR(hero->Position().x - x0, c.direct * 6 * 0.02f, 1e-4f);
        EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), c.speedParam);
        EXPECT_EQ(Sprite().flipX, c.mirrored);
    }
}

TEST_F(PlayerControlerTest, ZeroDirectionKeepsAMirroredFacing) {
    controler->UpdateMovementHandlerUI(-1);
    controler->UpdateMovementHandlerUI(0);
    EXPECT_TRUE(Sprite().flipX);
}

TEST_F(PlayerControlerTest, GroundJumpAirJumpAndAThirdPressIgnored) {
    ASSERT_TRUE(game::PlayerControler::Grounded());
    controler->JumpPlayer();
    Frames(1);
    // A push of 500 for one 0.02 s step gives 10, and gravity takes 0.2 in that step, which leaves
    // 9.8.
    EXPECT_NEAR(VerticalSpeed(), 500 * kStep - 10 * kStep, 0.05f);
    while (game::PlayerControler::Grounded()) Frames(1);
    Frames(10);
    ASSERT_LT(VerticalSpeed(), 8.f);
    controler->JumpPlayer();  // air jump: from 0, not from what was left
    Frames(1);
    // 8 from the push less 0.2 is 7.8, whatever the speed was before. Added to what was left of
    // the first jump, it would be well above that.
    EXPECT_NEAR(VerticalSpeed(), 400 * kStep - 10 * kStep, 0.05f);
    EXPECT_FALSE(controler->IsDoubleJumpReady());
    Frames(5);
    float before = VerticalSpeed();
    controler->JumpPlayer();
    Frames(1);
    EXPECT_LT(VerticalSpeed(), before);  // only gravity
}

// Pushes that reach one physics step would add up to a jump far past the
// top of a level: one jump per step, and the second press takes nothing.
TEST_F(PlayerControlerTest, TwoPressesInOnePhysicsStepMakeOneGroundJump) {
    // No frame runs between the two calls, so both reach the same step. Two ground pushes would
    // give 19.8 instead of 9.8.
    controler->JumpPlayer();
    controler->JumpPlayer();
    Frames(1);
    EXPECT_NEAR(VerticalSpeed(), 500 * kStep - 10 * kStep, 0.05f);
    EXPECT_TRUE(controler->IsDoubleJumpReady());
}

TEST_F(PlayerControlerTest, AirJumpAtTheTopOfAFallStartsFromStill) {
    controler->JumpPlayer();
    Frames(1);
    while (VerticalSpeed() > -3) Frames(1);
    // He is falling at 3 or more by now. A push merely added to that would reach 4.8 at best, not
    // 7.8.
    controler->JumpPlayer();
    Frames(1);
    EXPECT_NEAR(VerticalSpeed(), 400 * kStep - 10 * kStep, 0.05f);
}

TEST_F(PlayerControlerTest, WalkingOffALedgeAllowsNoAirJumpWithoutAGroundJump) {
    // Lifted off the floor without a jump: the air jump is earned by a ground jump, so the press
    // does nothing and he keeps falling.
    hero->SetPosition({0, 5, 0});
    Frames(2);
    ASSERT_FALSE(game::PlayerControler::Grounded());
    controler->JumpPlayer();
    Frames(1);
    EXPECT_LT(VerticalSpeed(), 0.f);
}

TEST_F(PlayerControlerTest, WithoutGroundLayersNoJumpEver) {
    // An empty mask matches no layer. The floor still carries him, but the ground test no longer
    // finds it.
    controler->TypeLayer.value = 0;
    Frames(2);
    EXPECT_FALSE(game::PlayerControler::Grounded());
    controler->JumpPlayer();
    Frames(1);
    // The tolerance leaves room for the 0.2 that gravity adds in one step, and is far below any
    // jump.
    EXPECT_NEAR(VerticalSpeed(), 0, 0.3f);
    EXPECT_FALSE(Anim().GetBool("Ground"));
}

TEST_F(PlayerControlerTest, StrikeFiresTheTriggerAndArmsTheHitArea) {
    auto* area = hero->Child(1)->Get<engine::CircleCollider>();
    ASSERT_FALSE(area->Enabled());
    controler->AttackByKnife();
    EXPECT_TRUE(Anim().GetBool("Attack"));
    EXPECT_TRUE(area->Enabled());
}

TEST_F(PlayerControlerTest, ThrowsAreRateLimited) {
    controler->ShotBullet();
    EXPECT_TRUE(Anim().GetBool("Shot"));
    // Cleared by hand, so that a trigger set by the second throw would show.
    Anim().ResetTrigger("Shot");
    Seconds(0.2f);
    controler->ShotBullet();  // 0.2 s later, the rate is 0.5 s
    EXPECT_FALSE(Anim().GetBool("Shot"));
    Frames(1);
    EXPECT_EQ(KnivesOut(), 1u);
    // 0.2 s and 0.32 s pass the 0.5 s limit counted from the first throw. The refused throw must
    // not start the wait anew, or this one would be refused too.
    Seconds(0.32f);
    EXPECT_TRUE(controler->shootTime());
    controler->ShotBullet();
    Frames(1);
    EXPECT_EQ(KnivesOut(), 2u);
}

TEST_F(PlayerControlerTest, KnifeThrownFacingLeftStartsRightOfCentreAndFliesLeft) {
    // Just enough to turn him left: the move itself is only 0.000012 units.
    controler->UpdateMovementHandlerUI(-0.0001f);
    Vec3 p = hero->Position();
    controler->ShotBullet();
    Frames(1);
    ASSERT_EQ(KnivesOut(), 1u);
    SceneObject* knife = nullptr;
    for (SceneObject* k : Bullets()->Object()->Children())
        if (k->ActiveSelf()) knife = k;
    ASSERT_NE(knife, nullptr);
    EXPECT_FLOAT_EQ(knife->Get<engine::Body>()->Velocity().x, -10.f);
    EXPECT_NEAR(knife->Position().x, p.x + 0.2f, 1e-4f);
    EXPECT_NEAR(knife->Position().y, p.y - 0.3f, 2e-3f);
    // After its first frame the knife has its speed but still stands at the start. One step later
    // it is 0.2 further left, level with his centre.
    Frames(1);
    EXPECT_NEAR(knife->Position().x, p.x + 0.2f - 10 * kStep, 1e-3f);
    EXPECT_TRUE(knife->Get<engine::SpriteView>()->flipX);
    Seconds(2.1f);
    EXPECT_EQ(KnivesOut(), 0u);  // back in the pool
}

TEST_F(PlayerControlerTest, HeldButtonSpeedIsNotWipedByTheStillKeyboard) {
    SceneObject* button = Object("ButtonRight", {});
    auto* move = button->Add<game::MoveUI>();
    Frames(1);
    move->OnPress(true);
    Frames(1);
    // Six frames of 1/60 s make 0.1 s, room for only five steps of 0.02 s. The speed must hold in
    // the frame without a step too.
    for (int i = 0; i < 6; ++i) {  // frames of 1/60 s: some run no physics step
        world.Frame(1.f / 60);
        EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 1.f) << i;
    }
    move->OnPress(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Anim().GetFloat("Speed"), 0.f);
}

TEST_F(PlayerControlerTest, ADeadHeroTakesNoOrders) {
    LevelManagers();
    Frames(1);
    // All three orders follow the death and share one frame, so any that got through would show as
    // a move, a rise or a knife.
    kit::LevelManager::Instance()->KillPlayer(character);
    float x0 = hero->Position().x;
    controler->UpdateMovementHandlerUI(1);
    controler->JumpPlayer();
    controler->ShotBullet();
    Frames(1);
    EXPECT_FLOAT_EQ(hero->Position().x, x0);
    EXPECT_NEAR(VerticalSpeed(), 0, 0.3f);
    EXPECT_EQ(KnivesOut(), 0u);
}

}  // namespace
}  // namespace playertest

namespace playertest {
namespace {

// The ground layers as a scene writes them.
TEST_F(PlayerWorld, GroundLayersReadFromAMaskANameOrAList) {
    SceneObject* o = Object("Hero", {});
    auto* c = o->Add<game::PlayerControler>();
    engine::LoadReport report;
    engine::LoadContext ctx(world, "test.scene.json", report);
    struct Case {
        nlohmann::json value;
        uint32_t mask;
        bool ok;
    };
    // A number is taken as the mask itself, a name sets its layer's bit, and a list joins the bits
    // of its names. An unknown name or a bool leaves the mask at 0 and adds an error.
    for (const Case& k : {Case{256, 256u, true},
                          {"Ground", 1u << kGroundLayer, true},
                          {{"Ground", "Player"}, (1u << kGroundLayer) | (1u << kPlayerLayer), true},
                          {"Lava", 0u, false},
                          {true, 0u, false}}) {
        SCOPED_TRACE(k.value.dump());
        // One component and one report serve all cases, so the mask is cleared and the errors are
        // compared with the count before the call.
        c->TypeLayer.value = 0;
        size_t errors = report.errors.size();
        engine::SceneLoader::SetField(*c, "TypeLayer", k.value, ctx);
        EXPECT_EQ(report.errors.size() == errors, k.ok);
        EXPECT_EQ(c->TypeLayer.value, k.mask);
    }
}

}  // namespace
}  // namespace playertest
