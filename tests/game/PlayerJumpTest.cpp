// Jumps frame by frame: presses that reach one physics step, and the
// forgiving-jumps assist against the plain rules it leaves alone when off.
#include <algorithm>
#include <cmath>

#include "PlayerTestWorld.h"
#include "engine/physics/Body.h"
#include "engine/prefs/Prefs.h"
#include "game/player/Assists.h"

namespace playertest {
namespace {

constexpr float kFrame60 = 1.f / 60;

class PlayerJumpTest : public PlayerWorld {
protected:
    engine::Body& HeroBody() { return *hero->Get<engine::Body>(); }
    float VerticalSpeed() { return HeroBody().Velocity().y; }
    void Assist(bool on) { game::Assists::SetForgivingJumps(on); }
    // Frames until the hero falls again; the highest place of his centre.
    float Peak(float dt) {
        float top = hero->Position().y;
        for (int i = 0; i < 400 && (VerticalSpeed() > 0 || i < 3); ++i) {
            Frames(1, dt);
            top = std::max(top, hero->Position().y);
        }
        return top;
    }
    // A new hero: an air jump left unused would carry over.
    void NewHero(float x, float y = kHeroStandY) {
        world.Destroy(hero);
        Frames(1);
        Hero(x, y);
    }
    void Stand() {
        Place({0, kHeroStandY});
        HeroBody().SetVelocity({0, 0});
        Frames(10);
    }
};

// Gravity 10, jump 500 and air jump 400 on a body of mass 1, pushed for one
// 0.02 s step: 10 and 8 units per second, so 5 units from the ground alone,
// 5 + 3.2 with the air jump taken at the top.
TEST_F(PlayerJumpTest, SecondPressAfterEveryGapStaysBetweenASingleAndADoubleJump) {
    Ground();
    Hero();
    for (bool forgiving : {false, true}) {
        Assist(forgiving);
        Stand();
        float y0 = hero->Position().y;
        controler->JumpPlayer();
        const float single = Peak(kFrame60) - y0;
        Stand();
        controler->JumpPlayer();
        Peak(kFrame60);
        controler->JumpPlayer();
        const float full = Peak(kFrame60) - y0;
        ASSERT_NEAR(single, 5, 0.25f);
        ASSERT_NEAR(full, 8.2f, 0.4f);
        for (int gap = 0; gap <= 10; ++gap) {
            SCOPED_TRACE(testing::Message() << "gap of " << gap << " frames, forgiving " << forgiving);
            Stand();
            controler->JumpPlayer();
            Frames(gap, kFrame60);
            controler->JumpPlayer();
            float h = Peak(kFrame60) - y0;
            EXPECT_GE(h, single - 0.05f);
            EXPECT_LE(h, full + 0.05f);
        }
        // Mashed: a press in every frame.
        Stand();
        float top = y0;
        for (int i = 0; i < 40; ++i) {
            controler->JumpPlayer();
            Frames(1, kFrame60);
            top = std::max(top, hero->Position().y);
        }
        EXPECT_LE(top - y0, full + 0.05f) << "forgiving " << forgiving;
    }
}

// Frames of one physics step each, so a frame and a step are one count.
class PlayerLedgeTest : public PlayerJumpTest {
protected:
    void SetUp() override {
        Ground(0, -10, 20);  // its right edge at x 0
        Ground(-40);
        Hero(-1.5f);
    }
    void Start() {
        NewHero(-1.5f);
        Frames(5);
    }
    void Walk(int frames) {
        for (int i = 0; i < frames; ++i) {
            controler->UpdateMovementHandlerUI(1);
            Frames(1);
        }
    }
    // L: the first frame whose ground test finds no ground under the walker.
    int FramesToLeave() {
        Start();
        int n = 0;
        while (game::PlayerControler::Grounded() && n < 100) Walk(1), ++n;
        return n;
    }
};

struct LedgeCase {
    bool forgiving;
    int press;  // the press comes before the step of frame L + press
    bool groundJump;
};

TEST_F(PlayerLedgeTest, LastFrameAfterWalkingOffALedgeForAGroundJump) {
    for (LedgeCase c : {LedgeCase{false, 0, true},
                        {false, 1, false},
                        {false, 3, false},
                        {true, 0, true},
                        {true, 3, true},
                        {true, 5, true},
                        {true, 6, false},
                        {true, 8, false}}) {
        SCOPED_TRACE(testing::Message() << "forgiving " << c.forgiving << ", press before L+" << c.press);
        Assist(c.forgiving);
        const int leave = FramesToLeave();
        ASSERT_LT(leave, 100);
        Start();
        Walk(leave + c.press - 1);
        controler->JumpPlayer();
        Walk(1);
        EXPECT_EQ(VerticalSpeed() > 9, c.groundJump) << VerticalSpeed();
        // A jump from the ground, late or not, keeps the air jump.
        EXPECT_EQ(controler->IsDoubleJumpReady(), c.groundJump);
    }
}

// A hero dropped from a height with no air jump left; G is the first frame
// whose ground test finds the ground.
struct LandingCase {
    bool forgiving;
    int early;  // the press comes before the step of frame G - early
    bool fires;
};

TEST_F(PlayerJumpTest, EarliestPressBeforeLandingThatFires) {
    Ground();
    Hero();
    auto drop = [&] {
        NewHero(0, 4);
        Frames(1);
    };
    auto landing = [&] {
        drop();
        int n = 1;  // Place ran one frame
        while (!game::PlayerControler::Grounded() && n < 200) Frames(1), ++n;
        return n;
    };
    for (LandingCase c : {LandingCase{false, 0, false},
                          {false, 3, false},
                          {true, 0, true},
                          {true, 4, true},
                          {true, 6, true},
                          {true, 7, false},
                          {true, 10, false}}) {
        SCOPED_TRACE(testing::Message() << "forgiving " << c.forgiving << ", press before G-" << c.early);
        Assist(c.forgiving);
        const int land = landing();
        ASSERT_LT(land, 200);
        drop();
        Frames(land - c.early - 2);
        ASSERT_FALSE(game::PlayerControler::Grounded());
        controler->JumpPlayer();
        Frames(c.early + 1);  // to the landing
        float top = hero->Position().y;
        for (int i = 0; i < 15; ++i) {
            Frames(1);
            top = std::max(top, hero->Position().y);
        }
        // A jump from the ground lifts the hero well clear of it.
        EXPECT_EQ(top > kHeroStandY + 1, c.fires) << top;
    }
}

// The hero's box is 0.7 wide and its top 0.66 above his centre.
struct CornerCase {
    bool forgiving;
    float overlap;  // how far the corner reaches over the hero's box
    bool passes;
};

TEST_F(PlayerJumpTest, HeadThatClipsACornerSlidesPastIt) {
    Ground();
    Hero();
    // A ceiling over the right side of the hero, 1.5 above his head.
    SceneObject* ceiling = Ground(kHeroStandY + 0.66f + 2.5f, 0, 4);
    for (CornerCase c : {CornerCase{false, 0.1f, false},
                         {true, 0.05f, true},
                         {true, 0.1f, true},
                         {true, 0.14f, true},
                         {true, 0.2f, false},
                         {true, 0.3f, false}}) {
        SCOPED_TRACE(testing::Message() << "forgiving " << c.forgiving << ", overlap " << c.overlap);
        Assist(c.forgiving);
        // The ceiling's left edge reaches `overlap` over the hero's right edge.
        ceiling->SetPosition({0.35f - c.overlap + 2, ceiling->Position().y, 0});
        Stand();
        controler->JumpPlayer();
        float top = Peak(kStep);
        EXPECT_EQ(top > ceiling->Position().y, c.passes) << top;
        if (c.passes) {
            EXPECT_LE(hero->Position().x, -c.overlap + 1e-3f);
        }
    }
}

TEST_F(PlayerJumpTest, FootThatMissesALedgeTopIsLiftedOntoIt) {
    Ground();
    Hero();
    Ground(3, 11.5f, 20);  // its left side at x 1.5
    // Moves of 0.12 a frame: a foot under the top by less than that is
    // already pushed up out of the ledge by the physics, assist or not.
    for (CornerCase c : {CornerCase{false, 0.05f, true},
                         {false, 0.13f, false},
                         {true, 0.05f, true},
                         {true, 0.13f, true},
                         {true, 0.14f, true},
                         {true, 0.2f, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "forgiving " << c.forgiving << ", feet " << c.overlap << " below the top");
        Assist(c.forgiving);
        // Still in the air, his feet just under the ledge's top, against its side.
        HeroBody().SetVelocity({0, 0});
        Place({1.5f - 0.36f, 3 - c.overlap + 0.78f});
        for (int i = 0; i < 30; ++i) {
            controler->UpdateMovementHandlerUI(1);
            Frames(1);
        }
        bool onTop = hero->Position().y > 3 && hero->Position().x > 1.5f;
        EXPECT_EQ(onTop, c.passes) << hero->Position().x << ", " << hero->Position().y;
    }
}

}  // namespace
}  // namespace playertest
