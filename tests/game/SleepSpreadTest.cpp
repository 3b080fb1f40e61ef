// When far enemies first check the hero's distance: one second after their
// start, whatever else the level or the process made before them.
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

TEST_F(SleepSpread, FirstChecksComeOneSecondAfterStartWhateverWasMadeBefore) {
    struct Case {
        const char* what;
        int clutter, count;
    } cases[] = {{"alone", 0, 1}, {"after unrelated objects", 137, 1}, {"many together", 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fifty 0.02 s frames add up to a hair under 1 s, so the check runs in the next.
        for (int frame : SleepFrames(c.clutter, c.count)) EXPECT_EQ(frame, 50);
    }
    EXPECT_EQ(SleepFrames(0, 3), SleepFrames(0, 3));  // a second world in the same process
}

}  // namespace
