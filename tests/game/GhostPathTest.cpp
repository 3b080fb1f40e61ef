// The ghost's path: what it keeps, how small it stays, and that a damaged
// or hostile save never yields a ghost.
#include <gtest/gtest.h>

#include <cmath>

#include "game/ghost/GhostPath.h"

namespace {

using game::GhostPath;

// Records made-up hero runs into a path, encodes them as text and decodes them again to check
// fidelity, size and rejection of bad input. The helper builds a repeatable run with jumps, turns
// and changing frames, so each stored property varies. Steps are 0.02 seconds apart, which makes
// 3000 steps one minute.
GhostPath HeroRun(size_t steps) {
    GhostPath p;
    for (size_t i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        // Blocks of 40 steps alternate between ground and air: steps 0 to 39 run, 40 to 79 jump.
        // The flip changes every 200 steps, and a run frame lasts five.
        const bool air = (i / 40) % 2 == 1;
        p.Add({3.f + 6.f * t, 2.f + (air ? std::sin(t * 3.f) : 0.f)}, (i / 200) % 2 == 1,
              air ? "hero_jump_0" : "hero_run_" + std::to_string(i / 5 % 4));
    }
    return p;
}

TEST(GhostPath, AnEncodedRunReadsBackStepForStep) {
    GhostPath run = HeroRun(3000);
    // The run fills steps 0 to 2999, so the hidden step has index 3000.
    run.AddHidden();  // a step with no hero
    GhostPath back;
    ASSERT_TRUE(GhostPath::Decode(run.Encode(), back));
    ASSERT_EQ(back.Steps(), run.Steps());
    EXPECT_EQ(back.Frames(), run.Frames());
    for (size_t i = 0; i < run.Steps(); ++i) {
        EXPECT_EQ(back.At(i).x, run.At(i).x) << i;
        EXPECT_EQ(back.At(i).y, run.At(i).y) << i;
        EXPECT_EQ(back.At(i).flip, run.At(i).flip) << i;
        EXPECT_EQ(back.At(i).hidden, run.At(i).hidden) << i;
        // Frames are compared through each path's own name list, and only for visible steps.
        if (!run.At(i).hidden) EXPECT_EQ(back.Frames()[back.At(i).frame], run.Frames()[run.At(i).frame]);
    }
    // Step 100 is at 2 seconds, so x is 3 + 6 * 2 = 15. The tolerance leaves room for rounding in
    // the stored position.
    EXPECT_NEAR(back.PositionAt(100).x, 3.f + 6.f * 2.f, 0.006f);
    EXPECT_TRUE(back.At(3000).hidden);
}

TEST(GhostPath, StaysSmallAndStopsAtItsCap) {
    GhostPath full = HeroRun(GhostPath::kMaxSteps);
    // Holding exactly kMaxSteps is not yet full. Only the refused Add below makes Full true, and
    // it leaves the step count as it was.
    EXPECT_FALSE(full.Full());
    // A minute of running costs a few bytes a step.
    EXPECT_LT(HeroRun(3000).Encode().size(), 3000u * 6);
    EXPECT_LT(full.Encode().size(), 400u * 1024);
    EXPECT_FALSE(full.Add({0, 0}, false, "hero_idle_0"));
    EXPECT_TRUE(full.Full());
    EXPECT_EQ(full.Steps(), GhostPath::kMaxSteps);
}

TEST(GhostPath, DamagedOrHostileTextGivesNoGhost) {
    // The damaged cases are cut from this valid text. Dividing by 4 and multiplying again keeps
    // whole groups of four characters, so the shortened text is still well-formed base64 and must
    // fail for its missing data.
    const std::string good = HeroRun(50).Encode();
    GhostPath long_;
    for (size_t i = 0; i < GhostPath::kMaxSteps; ++i) long_.AddHidden();
    std::string tooLong = long_.Encode();
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not base64", "###!"},
        {"wrong magic", "SEcy"},
        {"cut short", good.substr(0, good.size() / 2 / 4 * 4)},
        {"one byte more", good.substr(0, good.size() - 4) + "AAAA"},
        {"json", R"({"steps": 3})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GhostPath out;
        EXPECT_FALSE(GhostPath::Decode(c.text, out));
        // A failed decode must leave no steps behind, not even those read before the fault.
        EXPECT_EQ(out.Steps(), 0u);
    }
    GhostPath out;
    EXPECT_TRUE(GhostPath::Decode(tooLong, out)) << "exactly at the cap still reads";
}

}  // namespace
