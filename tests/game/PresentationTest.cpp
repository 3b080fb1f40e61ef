/*
 * Checks the visual components that scale, pick, move and turn things on screen, and the size a
 * backdrop needs to cover the view. Most tests make an object in the shared StateTestWorld, add
 * the component with its fields set, run a frame and read back the transform or the sprite name.
 * Where a component exposes its calculation, as with Apply, Follow, Turn and CoverSize, the test
 * calls it with chosen inputs, so the expected numbers depend on neither the host machine nor a
 * real pointer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "StateTestWorld.h"
#include "engine/app/Random.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Image.h"
#include "game/ui/BackgroundManager.h"
#include "game/ui/CameraMove.h"
#include "game/ui/CoverCamera.h"
#include "game/ui/ResolutionScale.h"
#include "game/ui/Rotate.h"

namespace {

using Presentation = gametest::StateTestWorld;

// The small scale belongs to a width of exactly 1920: 1919 and 2560 both get the large one. The
// starting scale of 3 differs from both settings, so a 3 at the end proves that nothing was
// written.
TEST_F(Presentation, ResolutionScalePicksByAndroidWidthAndLeavesOtherPlatformsAlone) {
    struct Case {
        const char* platform;
        int width;
        float scale;
    } cases[] = {{"Android", 1920, 0.8f},
                 {"Android", 1919, 1.2f},
                 {"Android", 2560, 1.2f},
                 {"Linux", 1920, 3.f},
                 {"Windows", 2560, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.width));
        engine::SceneObject* o = Make("Panel");
        o->localScale = {3, 3, 3};
        auto* r = o->Add<game::ResolutionScale>();
        r->resolutionSmall = 0.8f;
        r->resolutionLarge = 1.2f;
        r->Apply(c.platform, c.width);
        EXPECT_EQ(o->localScale, (engine::Vec3{c.scale, c.scale, c.scale}));
    }
}

TEST_F(Presentation, ResolutionScaleKeepsTheScenesScaleOnTheDesktop) {
    engine::SceneObject* o = Make("Panel");
    o->localScale = {2, 2, 2};
    // Both settings are 9, so whichever one was applied by mistake would show against the scene's
    // 2.
    AddSet<game::ResolutionScale>(
        o, [](game::ResolutionScale& r) { r.resolutionSmall = r.resolutionLarge = 9; });
    Frame();
    EXPECT_EQ(o->localScale, (engine::Vec3{2, 2, 2}));
}

TEST_F(Presentation, ABackgroundIsOneOfTheListAndFollowsTheSeed) {
    // Seeding comes right before the object is made and its frame is run, so the pick depends on
    // the seed alone and not on earlier draws from the world's generator.
    auto pick = [&](uint64_t seed) {
        world.GetRandom().Seed(seed);
        engine::SceneObject* o = Make("Background");
        auto* view = o->Add<engine::SpriteView>();
        AddSet<game::BackgroundManager>(o, [](game::BackgroundManager& b) {
            for (const char* n : {"bg_sky", "bg_forest", "bg_desert"}) b.backgrounds.push_back({{n}});
        });
        Frame();
        return view->sprite.name;
    };
    std::set<std::string> seen;
    for (uint64_t seed = 0; seed < 20; ++seed) {
        std::string got = pick(seed);
        EXPECT_EQ(got, pick(seed));
        seen.insert(got);
    }
    // Comparing whole sets checks two things: each picture turns up within the 20 seeds, and no
    // name from outside the list appears. The seeds are fixed, so the result does not vary between
    // runs.
    EXPECT_EQ(seen, (std::set<std::string>{"bg_sky", "bg_forest", "bg_desert"}));
}

TEST_F(Presentation, ABackgroundListOfOneAlwaysShowsItAndAnEmptyListLeavesThePicture) {
    for (uint64_t seed = 0; seed < 5; ++seed) {
        world.GetRandom().Seed(seed);
        engine::SceneObject* o = Make("Background");
        // An Image is used here and a SpriteView in the other cases, which covers both kinds of
        // target the component can write to.
        auto* image = o->Add<engine::Image>();
        AddSet<game::BackgroundManager>(o,
                                        [](game::BackgroundManager& b) { b.backgrounds = {{{"bg_menu"}}}; });
        Frame();
        EXPECT_EQ(image->sprite.name, "bg_menu");
    }
    engine::SceneObject* o = Make("Empty");
    auto* view = o->Add<engine::SpriteView>();
    view->sprite = {{"map_bg"}};
    AddSet<game::BackgroundManager>(o, [](game::BackgroundManager&) {});
    Frame();
    EXPECT_EQ(view->sprite.name, "map_bg");
}

TEST_F(Presentation, CameraMoveFollowsAHundredthOfThePointersPixelDistance) {
    engine::SceneObject* o = Make("Camera");
    o->localPosition = {1, 2, -10};
    auto* move = AddSet<game::CameraMove>(o, [](game::CameraMove&) {});
    Frame();
    move->Follow({640, 360}, 1280, 720);
    EXPECT_EQ(o->Position(), (engine::Vec3{1, 2, -10}));
    // The pointer is 1280 - 640 = 640 pixels right of centre, so x becomes 1 + 6.4 = 7.4. The
    // offset is taken from the starting position rather than added to the last one: the next call,
    // back at the centre column, returns x to 1.
    move->Follow({1280, 360}, 1280, 720);
    EXPECT_NEAR(o->Position().x, 7.4f, 1e-5);
    EXPECT_NEAR(o->Position().y, 2.f, 1e-5);
    // Odd sizes halve as integers: the centre of 1281x721 is (640, 360).
    move->Follow({640, 460}, 1281, 721);
    EXPECT_NEAR(o->Position().x, 1.f, 1e-5);
    EXPECT_NEAR(o->Position().y, 1.f, 1e-5);  // lower on screen is lower in the world
}

TEST_F(Presentation, RotateTurnsAHundredDegreesASecondWithoutWrapping) {
    engine::SceneObject* o = Make("Coin");
    o->localRotation = {0, 30, 0};
    auto* spin = AddSet<game::Rotate>(o, [](game::Rotate&) {});
    Frame();
    // Read after the frame, since the frame itself may already have turned the object.
    float before = o->localRotation.y;
    spin->Turn(0.02f);
    EXPECT_NEAR(o->localRotation.y - before, 2.f, 1e-4);
    for (int i = 0; i < 500; ++i) spin->Turn(0.02f);
    // 500 turns of 2 degrees add 1000 to an angle that was already above 30. A value wrapped at
    // 360 would fail here.
    EXPECT_GT(o->localRotation.y, 1000.f);
}

}  // namespace

namespace {

// The backdrop stays the picture's shape and covers the view even with the
// camera drifted its furthest (to a screen corner) on every window shape.
TEST(CoverCamera, CoversTheViewPlusTheFurthestDriftKeepingTheShape) {
    struct Case {
        float hx, hy;
        int px, py;
    } cases[] = {{640, 360, 1280, 720},
                 {480, 360, 960, 720},
                 {840, 360, 1680, 720},
                 {360, 640, 720, 1280},
                 {9.8f, 5.5f, 2400, 1080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.px) + "x" + std::to_string(c.py));
        engine::Vec2 s =
            game::CoverCamera::CoverSize({c.hx, c.hy}, {float(c.px), float(c.py)}, 16.f / 9, 0.01f);
        EXPECT_NEAR(s.x / s.y, 16.f / 9, 1e-4);
        // The furthest drift is half the window's pixels times 0.01. For the 2400-wide case that
        // is 12 units on top of a half view of 9.8, so half the backdrop must reach at least 21.8.
        EXPECT_GE(s.x / 2, c.hx + 0.01f * c.px / 2);
        EXPECT_GE(s.y / 2, c.hy + 0.01f * c.py / 2);
    }
    // Worked by hand: 21:9 is bound by its width, 1680 + 2 * (8.4 + 1).
    engine::Vec2 wide = game::CoverCamera::CoverSize({840, 360}, {1680, 720}, 16.f / 9, 0.01f);
    // The 1 is a margin beyond the drift. Covering the height alone would need a width of only
    // about 1300, so the width decides.
    EXPECT_NEAR(wide.x, 1698.8f, 1e-2);
}

}  // namespace
