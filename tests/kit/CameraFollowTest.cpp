#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tiled/LevelBounds.h"
#include "engine/ui/UiScreen.h"
#include "kit/camera/CameraArena.h"
#include "kit/camera/CameraFollow.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

class CameraFollowTest : public KitWorld {
protected:
    CameraFollowTest() {
        auto* bounds = Object("Bounds", {0, 0})->Add<engine::LevelBounds>();
        bounds->min = {0, 0};
        bounds->max = {100, 20};
        SceneObject* target = Object("Player", {30, 5});
        target->tag = "Player";
        cam = Object("Camera", {0, 0});
        // Following changes x and y only, and the first test expects this depth to be kept.
        cam->localPosition.z = -10;
        cam->Add<engine::Camera>()->orthographicSize = 5;
        follow = cam->Add<kit::CameraFollow>();
    }
    SceneObject* Target() { return world.FindByName("Player"); }
    SceneObject* cam = nullptr;
    kit::CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, FollowsThePlayerInsideTheBounds) {
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, 30);
    EXPECT_FLOAT_EQ(cam->Position().y, 5);
    EXPECT_FLOAT_EQ(cam->Position().z, -10);

    engine::Vec2 half = cam->Get<engine::Camera>()->HalfExtents();
    // Beyond the lower left corner, so the centre stops at 0 plus the half extents on both axes.
    Target()->localPosition = {1, -3, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, half.x);
    EXPECT_FLOAT_EQ(cam->Position().y, half.y);
    Target()->localPosition = {99, 19, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, 100 - half.x);
    EXPECT_FLOAT_EQ(cam->Position().y, 20 - half.y);
}

TEST_F(CameraFollowTest, SwitchedOffOrStoppedItStaysPut) {
    Frames(1);
    follow->SetEnabled(false);
    Target()->localPosition = {60, 5, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, 30);
    follow->SetEnabled(true);
    follow->StopFollowing();
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, 30);
    follow->StartFollowing();
    Frames(1);
    // Without a follow speed set, the camera covers the 30 units in a single frame.
    EXPECT_FLOAT_EQ(cam->Position().x, 60);
}

// Paused, the easing does not move; a window widened meanwhile still keeps
// the view inside the level, at its left edge and at its right.
TEST_F(CameraFollowTest, PausedAndWidenedTheViewStaysInsideTheBounds) {
    follow->followSpeed = 5;
    engine::UiScreen::SetPixelSize(1280, 720);
    for (float x : {1.f, 99.f}) {
        SCOPED_TRACE(x);
        engine::Time::SetTimeScale(1);
        Target()->localPosition = {x, 5, 0};
        Seconds(3);
        engine::Time::SetTimeScale(0);
        engine::UiScreen::SetPixelSize(2560, 720);
        Frames(1);
        const float half = cam->Get<engine::Camera>()->HalfExtents().x;
        EXPECT_NEAR(cam->Position().x, x < 50 ? half : 100 - half, 1e-3f);
        engine::UiScreen::SetPixelSize(1280, 720);
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(CameraFollowTest, SmoothFollowClosesTheGap) {
    follow->followSpeed = 5;
    // The camera has to be at 30 after this frame, since the later check for a value between 30
    // and 40 measures the second move alone.
    Frames(1);
    Target()->localPosition = {40, 5, 0};
    Frames(1);
    float x = cam->Position().x;
    EXPECT_GT(x, 30);
    EXPECT_LT(x, 40);
    Seconds(2);
    EXPECT_NEAR(cam->Position().x, 40, 0.01);
}

}  // namespace

namespace {

// The bounds are looked up once, not every frame: a level whose bounds come
// late, or change for another set, is still kept inside the current ones.
TEST_F(CameraFollowTest, BoundsMadeOrReplacedLaterAreUsed) {
    engine::SceneObject* first = world.FindByName("Bounds");
    world.Destroy(first);
    Frames(1);
    Target()->localPosition = {-50, 5, 0};
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, -50);  // no bounds: free
    auto* late = Object("LateBounds", {0, 0})->Add<engine::LevelBounds>();
    // The left limit is -60 plus half the view width, so the camera can stay at -50 only while
    // that half is at most 10.
    late->min = {-60, 0};
    late->max = {0, 20};
    Frames(1);
    engine::Vec2 half = cam->Get<engine::Camera>()->HalfExtents();
    EXPECT_FLOAT_EQ(cam->Position().x, -50);
    Target()->localPosition = {10, 5, 0};
    Frames(1);
    // The player at 10 is past the new right edge at 0, so the centre stops at 0 - half.x.
    EXPECT_FLOAT_EQ(cam->Position().x, -half.x);
}

}  // namespace

namespace {

// A runner crossing a wide level: the camera looks ahead the way he runs,
// swings round without a jump when he turns, and holds its height through
// hops that stay inside the dead zone.
class CameraLeadTest : public KitWorld {
protected:
    CameraLeadTest() {
        auto* bounds = Object("Bounds", {0, 0})->Add<engine::LevelBounds>();
        bounds->min = {0, 0};
        bounds->max = {400, 40};
        target = Object("Player", {100, 20});
        target->tag = "Player";
        cam = Object("Camera", {0, 0});
        cam->Add<engine::Camera>()->orthographicSize = 5;
        follow = cam->Add<kit::CameraFollow>();
        follow->lookAhead = 3;
        follow->lookAheadEase = 1.5f;
        follow->deadZoneHeight = 3;
    }
    // One frame of running at `speed` units a second (negative: left).
    float Run(float speed, int frames) {
        float largestStep = 0;
        for (int i = 0; i < frames; ++i) {
            float before = cam->Position().x;
            target->localPosition.x += speed * 0.02f;
            Frames(1);
            largestStep = std::max(largestStep, std::abs(cam->Position().x - before));
        }
        return largestStep;
    }
    SceneObject* target = nullptr;
    SceneObject* cam = nullptr;
    kit::CameraFollow* follow = nullptr;
};

TEST_F(CameraLeadTest, LooksAheadTheWayTheTargetRunsAndSwingsRoundEased) {
    Frames(1);
    EXPECT_NEAR(cam->Position().x, 100, 1e-4f);  // standing: no lead yet
    Run(6, 250);
    EXPECT_NEAR(cam->Position().x - target->Position().x, 3, 0.05f);
    // A turn: the lead comes round over many frames, never faster than the
    // runner plus the easing allows in one frame.
    float largest = Run(-6, 250);
    EXPECT_NEAR(cam->Position().x - target->Position().x, -3, 0.05f);
    EXPECT_LT(largest, 6 * 0.02f + 2 * 3 * 1.5f * 0.02f + 1e-3f);
    // Standing still keeps the lead of the last way run.
    Frames(50);
    EXPECT_NEAR(cam->Position().x - target->Position().x, -3, 0.05f);
}

TEST_F(CameraLeadTest, SmallHopsLeaveTheHeightAloneALargeRiseIsFollowed) {
    Frames(1);
    const float y0 = cam->Position().y;
    for (float dy : {1.f, 1.5f, -1.5f, 0.5f, 0.f}) {
        target->localPosition.y = 20 + dy;
        Frames(3);
        EXPECT_FLOAT_EQ(cam->Position().y, y0) << dy;
    }
    target->localPosition.y = 26;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().y, 26 - 1.5f);
    // Still inside the level: a target under its floor leaves the view on it.
    target->localPosition.y = -10;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().y, cam->Get<engine::Camera>()->HalfExtents().y);
}

TEST_F(CameraLeadTest, WithoutLeadOrDeadZoneItSitsOnTheTarget) {
    follow->lookAhead = 0;
    follow->deadZoneHeight = 0;
    Frames(1);
    Run(6, 50);
    target->localPosition.y = 21;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->Position().x, target->Position().x);
    EXPECT_FLOAT_EQ(cam->Position().y, 21);
}

TEST(CameraMinWidthTest, ANarrowWindowShowsMoreHeightNotLessWidth) {
    engine::World world;
    engine::Camera* cam = world.CreateObject("Camera")->Add<engine::Camera>();
    cam->orthographicSize = 5.5f;
    cam->minWidth = 16;
    struct Case {
        float w, h, halfWidth, halfHeight;
    };
    for (Case c : {Case{1280, 720, 5.5f * 1280 / 720, 5.5f},
                   {720, 1280, 8, 8 * 1280.f / 720},
                   {960, 720, 8, 6},
                   {1680, 720, 5.5f * 1680 / 720, 5.5f},
                   {720, 720, 8, 8}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const float half = cam->HalfHeightFor(c.w, c.h);
        EXPECT_NEAR(half, c.halfHeight, 1e-3f);
        EXPECT_NEAR(half * c.w / c.h, c.halfWidth, 1e-3f);
    }
    cam->minWidth = 0;
    EXPECT_FLOAT_EQ(cam->HalfHeightFor(720, 1280), 5.5f);
}

}  // namespace

namespace {

// A boss arena: while the player is inside it the camera aims below him, so
// what fights on its floor stands clear of the on-screen buttons.
class CameraArenaTest : public KitWorld {
protected:
    CameraArenaTest() {
        auto* bounds = Object("Bounds", {0, 0})->Add<engine::LevelBounds>();
        bounds->min = {0, -20};
        bounds->max = {400, 40};
        Ground();
        hero = Hero({20, 0.75f});
        cam = Object("Camera", {0, 0});
        cam->Add<engine::Camera>()->orthographicSize = 5;
        cam->Add<kit::CameraFollow>();
        SceneObject* arena = Object("Arena", {60, 5});
        auto* box = arena->Add<engine::BoxCollider>();
        box->size = {20, 20};
        box->isTrigger = true;
        framing = arena->Add<kit::CameraArena>();
        framing->offset = {1, -2};
    }
    void Move(float x) {
        hero->Object()->SetPosition({x, 0.75f, 0});
        Frames(2);
    }
    kit::Character* hero = nullptr;
    SceneObject* cam = nullptr;
    kit::CameraArena* framing = nullptr;
};

TEST_F(CameraArenaTest, InsideTheArenaTheCameraAimsByItsOffsetAndBackOutside) {
    auto heroY = [&] { return hero->Object()->Position().y; };
    Move(20);
    EXPECT_NEAR(cam->Position().y, heroY(), 1e-3f);
    Move(60);
    EXPECT_NEAR(cam->Position().x, 61, 1e-3f);
    EXPECT_NEAR(cam->Position().y, heroY() - 2, 1e-3f);
    Move(100);
    EXPECT_NEAR(cam->Position().x, 100, 1e-3f);
    EXPECT_NEAR(cam->Position().y, heroY(), 1e-3f);
    // Holding a height: the view's centre stays there however the player moves inside.
    framing->holdHeight = true;
    framing->height = -4;
    Move(60);
    EXPECT_NEAR(cam->Position().y, -4, 1e-3f);
    hero->Object()->SetPosition({62, 6, 0});
    Frames(1);
    EXPECT_NEAR(cam->Position().y, -4, 1e-3f);
    Move(100);
    EXPECT_NEAR(cam->Position().y, heroY(), 1e-3f);
}

TEST_F(CameraArenaTest, ABossInTheArenaIsFramedWithThePlayer) {
    kit::Character* boss = Enemy({66, 0.75f});
    framing->offset = {0, 0};
    framing->frameShare = 0.6f;
    Move(56);
    EXPECT_NEAR(cam->Position().x, 56 + 0.6f * (66 - 56), 1e-2f);
    boss->Object()->SetPosition({62, 0.75f, 0});
    Move(56);
    EXPECT_NEAR(cam->Position().x, 56 + 0.6f * (62 - 56), 1e-2f);
    Move(100);  // out: back on the player
    EXPECT_NEAR(cam->Position().x, 100, 1e-3f);
}

}  // namespace
