// Sight and comfort settings at work: each one off leaves the game as
// designed, each one on changes what it promises.
#include <gtest/gtest.h>

#include <string>

#include "StateTestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/HudCustom.h"
#include "game/ui/CameraMove.h"
#include "game/ui/HudContrast.h"
#include "game/ui/ShapeMark.h"
#include "game/ui/SightSettings.h"

namespace {

using SightComfort = gametest::StateTestWorld;

// Both settings run in one world: first with motion as designed, then reduced. The same two
// effects are checked in each pass, the camera's drift and the tint of the slow-time badge.
TEST_F(SightComfort, ReducedMotionStillsTheDriftAndTheSlowTimeTint) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "as designed");
        game::SightSettings::SetReducedMotion(reduced);
        // The pointer rests in the screen's corner, far from its centre.
        engine::SceneObject* cam = Make("Camera");
        cam->localPosition = {1, 2, -10};
        AddSet<game::CameraMove>(cam, [](game::CameraMove&) {});
        Frame();
        Frame();
        // The comparison cuts both ways: with reduced motion the camera must still be exactly at
        // its start, and without it two frames must have moved it.
        EXPECT_EQ(cam->Position() == (engine::Vec3{1, 2, -10}), reduced);

        engine::SceneObject* hudObject = Make("HUD");
        engine::SceneObject* splash = Make("TimeSplash", hudObject);
        auto* tint = splash->Add<engine::Image>();
        // The badge starts hidden, so its showing can only come from SetTimeSplash.
        splash->SetActive(false);
        auto* hud = AddSet<game::HudCustom>(hudObject, [&](game::HudCustom& h) { h.timeSplash = splash; });
        hud->SetTimeSplash(true);
        EXPECT_TRUE(splash->ActiveInHierarchy()) << "the badge shows either way";
        // Only the Image is switched off under reduced motion; the object that carries it stays
        // active, so the player still learns that time is slowed.
        EXPECT_EQ(tint->enabled, !reduced);
        hud->SetTimeSplash(false);
        EXPECT_FALSE(splash->ActiveInHierarchy());
        // The next pass makes its own camera and HUD in the same world, so these must be gone
        // first.
        world.Destroy(cam);
        world.Destroy(hudObject);
        Frame();
    }
}

// Goes from the scene's look to high contrast and back. The odd starting values, such as the
// plate's alpha of 0.82, would show up any reset to plain defaults instead of to the remembered
// look.
TEST_F(SightComfort, HighContrastTurnsTheHudAndBackWithoutLosingItsLook) {
    engine::SceneObject* hudObject = Make("HUD");
    engine::SceneObject* counter = Make("Counter", hudObject);
    auto* plate = counter->Add<engine::Image>();
    plate->color = {1, 1, 1, 0.82f};
    auto* words = Make("Text", counter)->Add<engine::Text>();
    words->color = {0.75f, 0.92f, 1, 1};
    words->shadow = false;
    auto* contrast = AddSet<game::HudContrast>(hudObject, [&](game::HudContrast& c) {
        c.plates = {plate};
        c.texts = {words};
    });
    Frame();
    EXPECT_FALSE(contrast->Applied());
    EXPECT_EQ(plate->color, (engine::Color{1, 1, 1, 0.82f})) << "off: as the scene made it";
    game::SightSettings::SetHighContrast(true);
    // The setting is only stored by the call above; Apply is called here to bring the HUD in line
    // with it at once.
    contrast->Apply();
    EXPECT_EQ(plate->color, contrast->plateColor);
    EXPECT_EQ(words->color, contrast->textColor);
    EXPECT_TRUE(words->shadow);
    game::SightSettings::SetHighContrast(false);
    contrast->Apply();
    EXPECT_EQ(plate->color, (engine::Color{1, 1, 1, 0.82f}));
    EXPECT_EQ(words->color, (engine::Color{0.75f, 0.92f, 1, 1}));
    EXPECT_FALSE(words->shadow);
}

// The mark is hidden by hand before ShapeMark is added, so with the setting on the component must
// show it, and with it off must leave it hidden.
TEST_F(SightComfort, ShapeMarksShowOnlyWhenChosen) {
    for (bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen" : "as designed");
        game::SightSettings::SetShapeMarks(chosen);
        engine::SceneObject* star = Make("Star");
        engine::SceneObject* tick = Make("Mark", star);
        tick->SetActive(false);
        AddSet<game::ShapeMark>(star, [&](game::ShapeMark& m) { m.mark = tick; });
        Frame();
        EXPECT_EQ(tick->ActiveInHierarchy(), chosen);
        world.Destroy(star);
        Frame();
    }
}

}  // namespace
