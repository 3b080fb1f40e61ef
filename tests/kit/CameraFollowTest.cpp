/*
 * Tests a camera that follows the object tagged as the player and keeps its view inside the level
 * bounds. The fixture sets bounds of 100 by 20, a player at (30, 5) and a camera at the origin;
 * the tests move the player, step frames and read the camera position. The view has a size, so the
 * camera centre stops half a view short of an edge.
 */
#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "engine/render/Camera.h"
#include "engine/tiled/LevelBounds.h"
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
