// When sleeping enemies first check the hero's distance: spread over frames
// by the order they start in their world, whatever else the process made.
#include <gtest/gtest.h>

#include <vector>

#include "StateTestWorld.h"
#include "engine/anim/Animator.h"
#include "game/enemies/CameraVisible.h"
#include "kit/character/WalkAbility.h"

namespace {

class SleepSpread : public gametest::StateTestWorld {};

// The frame in which each of `count` far enemies fell asleep, in a fresh
// world with `clutter` unrelated objects made first.
std::vector<int> SleepFrames(int clutter, int count) {
    engine::World world;
    std::vector<engine::SceneObject*> junk;
    for (int i = 0; i < clutter; ++i) junk.push_back(world.CreateObject("Junk"));
    engine::SceneObject* hero = world.CreateObject("Player");
    hero->tag = "Player";
    std::vector<kit::WalkAbility*> walks;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = world.CreateDetached("Enemy");
        o->localPosition = {100, 0, 0};
        o->Add<engine::Animator>();
        walks.push_back(o->Add<kit::WalkAbility>());
        o->Add<game::CameraVisible>();
        world.ActivateTree(o, nullptr);
    }
    std::vector<int> asleep(static_cast<size_t>(count), -1);
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame(0.02f);
        for (size_t i = 0; i < walks.size(); ++i)
            if (asleep[i] < 0 && !walks[i]->Enabled()) asleep[i] = frame;
    }
    return asleep;
}

TEST_F(SleepSpread, FirstChecksFollowTheStartOrderNotWhatTheProcessMadeBefore) {
    std::vector<int> plain = SleepFrames(0, 3);
    EXPECT_EQ(plain, SleepFrames(137, 3));
    EXPECT_EQ(plain, SleepFrames(0, 3));  // a second world in the same process
    ASSERT_GE(plain[0], 0);
    EXPECT_GT(plain[0], plain[1]);  // each later one a step earlier
    EXPECT_GT(plain[1], plain[2]);
}

}  // namespace
