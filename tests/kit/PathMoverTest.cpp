/*
 * Steps a mover along a three-point path and checks the order in which it approaches the points,
 * its speed, and that it halts when disabled. The fixture builds the object detached, sets
 * position, path, cycle and speed, and only then activates it. The tests advance the world and
 * read the mover's index or its object's position.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitTestWorld.h"
#include "kit/movement/PathMover.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using kittest::KitWorld;

class PathMoverTest : public KitWorld {
protected:
    kit::PathMover* Mover(kit::CycleOptions cycle, float speed = 10) {
        SceneObject* o = world.CreateDetached("Bat");
        o->localPosition = {10, 5, 0};
        auto* m = o->Add<kit::PathMover>();
        m->pathElements = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
        m->cycleOption = cycle;
        m->movementSpeed = speed;
        world.ActivateTree(o, nullptr);
        return m;
    }
    // The approached index each time it changes, over n frames.
    std::vector<int> IndexChanges(kit::PathMover* m, int frames) {
        // Starts with the index before the first frame, so a mover that stays put gives one entry.
        std::vector<int> seen{m->CurrentIndex()};
        for (int i = 0; i < frames; ++i) {
            world.Frame(0.02f);
            if (m->CurrentIndex() != seen.back()) seen.push_back(m->CurrentIndex());
        }
        return seen;
    }
};

struct CycleCase {
    kit::CycleOptions cycle;
    std::vector<int> indices;
};

class PathCycles : public PathMoverTest, public testing::WithParamInterface<CycleCase> {};

TEST_P(PathCycles, IndexAdvancesOnArrival) {
    kit::PathMover* m = Mover(GetParam().cycle);
    // 58 frames of 0.02 s at speed 10 cover at most 11.6 units. Going back and forth, the sixth
    // change comes after five legs of 2 units, at 10; a seventh would need 12.
    EXPECT_EQ(IndexChanges(m, 58), GetParam().indices);
}

INSTANTIATE_TEST_SUITE_P(Cycles, PathCycles,
                         testing::Values(CycleCase{kit::CycleOptions::BackAndForth, {0, 1, 2, 1, 0, 1, 2}},
                                         CycleCase{kit::CycleOptions::Loop, {0, 1, 2, 0, 1, 2}},
                                         CycleCase{kit::CycleOptions::OnlyOnce, {0, 1, 2}}));

TEST_F(PathMoverTest, MovesAtItsSpeedFromWhereItStarted) {
    kit::PathMover* m = Mover(kit::CycleOptions::OnlyOnce, 2);
    Frames(1);  // reaches point 0 (its start) at once
    ASSERT_EQ(m->CurrentIndex(), 1);
    Frames(25);  // half a second at 2 units per second
    EXPECT_NEAR(m->Object()->Position().x, 11, 1e-3);
    // Path points are offsets from the starting position: (10, 5) plus (2, 2) is (12, 7).
    EXPECT_EQ(m->PointPosition(2), Vec3(12, 7, 0));
    Seconds(3);
    EXPECT_TRUE(m->EndReached());
    EXPECT_NEAR(m->Object()->Position().x, 12, 1e-3);
    EXPECT_NEAR(m->Object()->Position().y, 7, 1e-3);
}

TEST_F(PathMoverTest, SwitchedOffItStops) {
    kit::PathMover* m = Mover(kit::CycleOptions::Loop, 2);
    Frames(5);
    m->SetEnabled(false);
    Vec3 p = m->Object()->Position();
    Frames(20);
    EXPECT_EQ(m->Object()->Position(), p);
}

}  // namespace
