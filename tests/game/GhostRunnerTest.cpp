// The ghost in a level: there only when a ghost is kept and the player has
// not switched ghosts off, walking the kept path step for step, touching
// nothing.
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SpriteView.h"
#include "game/ghost/GhostRecorder.h"
#include "game/ghost/GhostRunner.h"

namespace {

// Stores an encoded path in the global preferences, starts a ghost runner for the matching level
// and checks what it shows over time. The record and the on/off choice must be set before the
// runner starts, because a single frame later the tests already expect the ghost to exist or be
// absent. The preferences are shared between cases, so each case clears them first.
class GhostRunnerTest : public gametest::StateTestWorld {
protected:
    game::GhostRunner* Start() {
        engine::SceneObject* o = Make("LevelRecords");
        // The object is inactive while the runner is added, so the level number is set before the
        // runner starts. Level 7 goes with the record key Level7.
        o->SetActive(false);
        auto* runner = o->Add<game::GhostRunner>();
        runner->level = 7;
        o->SetActive(true);
        Frame();
        return runner;
    }
    static game::GhostPath Path() {
        game::GhostPath p;
        // The path runs from x 1 to 10.9, turns at step 50 and swaps frames on each step, so being
        // one step off would show in the position and the sprite name.
        for (int i = 0; i < 100; ++i)
            p.Add({1.f + 0.1f * i, 2.f}, i >= 50, i % 2 ? "hero_run_0" : "hero_run_1");
        return p;
    }
};

TEST_F(GhostRunnerTest, AKeptGhostWalksItsPathAndTouchesNothing) {
    const game::GhostPath path = Path();
    engine::Prefs::Global().SetRecord(game::GhostRecorder::kTable, "Level7", path.Encode());
    game::GhostRunner* runner = Start();
    engine::SceneObject* ghost = runner->Ghost();
    ASSERT_NE(ghost, nullptr);
    // Having neither collider nor body is what keeps the ghost from touching anything.
    EXPECT_EQ(ghost->Get<engine::Collider>(), nullptr);
    EXPECT_EQ(ghost->Get<engine::Body>(), nullptr);
    for (int k = 0; k < 60; ++k) Frame();
    const size_t step = runner->Step();
    // Past step 50 the path is flipped, which the flipX check below relies on.
    ASSERT_GT(step, 50u);
    EXPECT_NEAR(ghost->Position().x, path.PositionAt(step).x, 1e-4);
    auto* view = ghost->Get<engine::SpriteView>();
    EXPECT_TRUE(view->flipX);
    EXPECT_LT(view->color.a, 1.f) << "translucent";
    EXPECT_EQ(view->sprite.name, path.Frames()[path.At(step).frame]);
    // With the frame run in Start, 121 frames have now passed, more than the 100 steps of the
    // path.
    for (int k = 0; k < 60; ++k) Frame();
    EXPECT_FALSE(view->enabled) << "gone once its run is over";
}

TEST_F(GhostRunnerTest, NoGhostWithoutOneKeptOrWhenSwitchedOff) {
    struct Case {
        const char* name;
        bool keep;
        std::string text;
        bool off;
    } cases[] = {
        {"none kept", false, "", false},
        {"switched off", true, Path().Encode(), true},
        {"kept but damaged", true, "SEcxAAAA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The off switch of the second case must not last into the third, where it would hide the
        // ghost before the damaged text was even tried. The record is deleted separately so that
        // no old path remains.
        engine::Prefs::Global().DeleteAll();
        engine::Prefs::Global().DeleteRecord(game::GhostRecorder::kTable, "Level7");
        if (c.keep) engine::Prefs::Global().SetRecord(game::GhostRecorder::kTable, "Level7", c.text);
        if (c.off) game::GhostRunner::SetShown(false);
        EXPECT_EQ(Start()->Ghost(), nullptr);
    }
}

}  // namespace
