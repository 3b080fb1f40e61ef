/*
 * Runs a small world in which a SkeletonView chooses the sprite name that the SpriteView beside it
 * shows, and reads that name back after a set number of frames. The fixture registers the sprite
 * names first, then builds the object detached and activates it. The tests switch the animation
 * through the component's methods and move time on in steps of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonView.h"
#include "engine/anim/SpriteNames.h"
#include "engine/core/World.h"
#include "engine/render/SpriteView.h"

using engine::SkeletonView;

namespace {

constexpr float kFrame = 1.f / 60.f;

class SkeletonViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The number at the end of a name is the frame's place in its clip; tfrog_jump and tworm
        // have none and are single pictures.
        for (const char* s : {"tfrog_attack_0", "tfrog_attack_1", "tfrog_attack_2", "tfrog_idle_0",
                              "tfrog_idle_1", "tfrog_jump", "tworm"})
            engine::SpriteNames::Add(s);
        engine::SceneObject* o = world.CreateDetached("Frog");
        view = o->Add<engine::SpriteView>();
        skeleton = o->Add<SkeletonView>();
        skeleton->skin = "tfrog";
        skeleton->animationName = "Idle";
        skeleton->fps = 10;
        skeleton->poses = {"Running=jump"};
        // Activation already puts a picture on the view: the first test reads tfrog_idle_0 before
        // a single frame has run. The fields above therefore have to be set by now.
        world.ActivateTree(o, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    engine::World world;
    engine::SpriteView* view = nullptr;
    SkeletonView* skeleton = nullptr;
};

TEST_F(SkeletonViewTest, ShowsTheNamedAnimationsFramesOnTheSprite) {
    EXPECT_EQ(view->sprite.name, "tfrog_idle_0");
    skeleton->AnimationName("Attack");
    EXPECT_EQ(view->sprite.name, "tfrog_attack_0");
    Frames(7);  // 10 fps: the second frame from 0.1 s
    EXPECT_EQ(view->sprite.name, "tfrog_attack_1");
    // 7 + 12 frames are 0.317 s, past the 0.3 s that three pictures last at 10 fps, so the clip is
    // back on its first.
    Frames(12);
    EXPECT_EQ(view->sprite.name, "tfrog_attack_0") << "loops as set up";

    skeleton->AnimationName("Running");
    EXPECT_EQ(view->sprite.name, "tfrog_jump") << "a pose mapped by name, single frame";
    skeleton->AnimationName("Idle2");
    EXPECT_EQ(view->sprite.name, "tfrog_idle_0") << "an animation with no sprites shows the idle pose";
}

TEST_F(SkeletonViewTest, SettingThePlayingAnimationChangesNothing) {
    skeleton->AnimationName("Attack");
    Frames(8);
    float t = skeleton->AnimationTime();
    skeleton->AnimationName("Attack");
    EXPECT_EQ(skeleton->AnimationTime(), t);
    EXPECT_EQ(view->sprite.name, "tfrog_attack_1");
}

TEST_F(SkeletonViewTest, TimeScaleZeroOrSwitchedOffFreezesThePose) {
    skeleton->SetAnimation("Attack", false);
    Frames(7);
    // Time stands at 7 frames, 0.117 s, through both freezes; the last 30 frames then carry it
    // past the clip's 0.3 s.
    skeleton->timeScale = 0;
    Frames(30);
    EXPECT_EQ(view->sprite.name, "tfrog_attack_1");
    skeleton->timeScale = 1;
    skeleton->SetEnabled(false);
    Frames(30);
    EXPECT_EQ(view->sprite.name, "tfrog_attack_1");
    skeleton->SetEnabled(true);
    Frames(30);
    EXPECT_EQ(view->sprite.name, "tfrog_attack_2") << "a clip that does not loop holds its last frame";
    EXPECT_TRUE(skeleton->IsComplete());
}

TEST_F(SkeletonViewTest, ASkinWithoutPosesShowsItsOwnSprite) {
    skeleton->skin = "tworm";
    skeleton->AnimationName("Attack");
    EXPECT_EQ(view->sprite.name, "tworm");
}

}  // namespace
