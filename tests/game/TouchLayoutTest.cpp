// The player's touch layout reaches the shipped level HUD: stored places,
// size and opacity, and every button kept a margin inside the window at
// every window shape, however far it was stored.
#include <gtest/gtest.h>

#include "ShippedContentTest.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "game/player/TouchLayout.h"

namespace {

using game::TouchLayout;

// The HUD buttons that the opacity, margin and inset checks walk through; a button missing from
// this list escapes those checks.
const char* const kButtons[] = {"ButtonLeft",   "ButtonRight", "ButtonJump",
                                "ButtonAttack", "ButtonTalk",  "ButtonShotKnife"};

class TouchLayoutTest : public gametest::ShippedContentTest {
protected:
    void SetUp() override { SetUpShipped(false); }
    // Screen size and insets are global, so they go back to 1280 by 720 with no insets before the
    // next test runs.
    void TearDown() override {
        engine::UiScreen::SetPixelSize(1280, 720);
        engine::UiScreen::SetUnusableInsetsPixels({});
        ShippedContentTest::TearDown();
    }
    // Stored layout values must be written before this call, since the tests read positions and
    // sizes right after it. The two frames let the level start and lay out its HUD.
    void Load() {
        engine::LoadReport load;
        ASSERT_TRUE(world.GetScenes().LoadNow("Level 1", &load));
        world.Frame(1.f / 60);
        world.Frame(1.f / 60);
    }
    engine::UiRect* Button(const std::string& name) {
        engine::SceneObject* o = world.FindByPath("Canvas/HUD/" + name);
        return o ? o->Get<engine::UiRect>() : nullptr;
    }
};

TEST_F(TouchLayoutTest, NothingStoredLeavesTheLevelsOwnLayout) {
    Load();
    // The level's own offsets and size, which the other tests use as their baseline: -34, -28 and
    // 144.
    EXPECT_EQ(Button("ButtonJump")->anchoredPosition.x, -34);
    EXPECT_EQ(Button("ButtonJump")->anchoredPosition.y, -28);
    EXPECT_EQ(Button("ButtonJump")->sizeDelta.x, 144);
    EXPECT_EQ(Button("ButtonLeft")->Object()->Get<engine::Image>()->color.a, 1);
}

TEST_F(TouchLayoutTest, StoredLayoutIsAppliedAndKeptInsideEveryWindowShape) {
    // This place fits the window, so it must come through unchanged, while the next one has to be
    // pulled back inside.
    TouchLayout::StorePlace("ButtonJump", {-300, -200});
    TouchLayout::StorePlace("ButtonLeft", {-5000, 9000});  // far outside any window
    TouchLayout::SetSize(150);
    TouchLayout::SetOpacity(50);
    Load();
    EXPECT_EQ(Button("ButtonJump")->anchoredPosition.x, -300);
    EXPECT_EQ(Button("ButtonJump")->anchoredPosition.y, -200);
    // The stored size is a percentage: 150 turns the level's 144 into 216.
    EXPECT_EQ(Button("ButtonJump")->sizeDelta.x, 144 * 1.5f);
    // Half a second passes before the opacity is read, and the comparison then allows a small
    // difference from 0.5.
    for (int i = 0; i < 30; ++i) world.Frame(1.f / 60);
    for (const char* name : kButtons)
        EXPECT_NEAR(world.FindByPath(std::string("Canvas/HUD/") + name)->Get<engine::Image>()->color.a, 0.5f,
                    1e-4f)
            << name;
    // Wide, tall and small windows in turn, without reloading: one frame after each resize must be
    // enough to bring the buttons inside again.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{960, 720},
                        std::pair{2400, 1080}, std::pair{1080, 2400}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::UiScreen::SetPixelSize(w, h);
        world.Frame(1.f / 60);
        const engine::Vec2 canvas = engine::UiScreen::CanvasSize();
        for (const char* name : kButtons) {
            engine::UiRect::Rect r = Button(name)->CanvasRect();
            // The 0.01 absorbs float rounding, so a button resting exactly on the margin still
            // passes.
            EXPECT_GE(r.x, TouchLayout::kMargin - 0.01f) << name;
            EXPECT_GE(r.y, TouchLayout::kMargin - 0.01f) << name;
            EXPECT_LE(r.x + r.w, canvas.x - TouchLayout::kMargin + 0.01f) << name;
            EXPECT_LE(r.y + r.h, canvas.y - TouchLayout::kMargin + 0.01f) << name;
        }
    }
}

// A strip the display cannot use (a task bar, a phone's system bars) pushes
// the buttons off it, along with the margin, and lets them back when it goes.
TEST_F(TouchLayoutTest, ButtonsStayOffTheStripsTheDisplayCannotUse) {
    engine::UiScreen::SetPixelSize(2560, 1440);  // canvas units are two pixels here
    Load();
    const engine::Vec2 canvas = engine::UiScreen::CanvasSize();
    // Taken with no insets set, as the reference for both the spacing check and the return at the
    // end.
    const engine::UiRect::Rect before = Button("ButtonJump")->CanvasRect();
    const engine::UiRect::Rect knifeBefore = Button("ButtonShotKnife")->CanvasRect();
    // At two pixels per canvas unit, 240, 300 and 400 pixels become the 120, 150 and 200 units
    // checked below: the first holds off the low x side, the third the high x side and the fourth
    // the high y side.
    engine::UiScreen::SetUnusableInsetsPixels({240, 0, 300, 400});
    world.Frame(1.f / 60);
    // The buttons of a corner move together: none slides over another.
    const engine::UiRect::Rect jump = Button("ButtonJump")->CanvasRect();
    const engine::UiRect::Rect knife = Button("ButtonShotKnife")->CanvasRect();
    // Comparing the gap, not the positions, lets both buttons move as long as they move by the
    // same amount. Clamping each one separately could change the gap.
    EXPECT_FLOAT_EQ(knife.x - jump.x, knifeBefore.x - before.x);
    EXPECT_FLOAT_EQ(knife.y - jump.y, knifeBefore.y - before.y);
    for (const char* name : kButtons) {
        SCOPED_TRACE(name);
        engine::UiRect::Rect r = Button(name)->CanvasRect();
        EXPECT_GE(r.x, 120 + TouchLayout::kMargin - 0.01f);
        EXPECT_LE(r.x + r.w, canvas.x - 150 - TouchLayout::kMargin + 0.01f);
        EXPECT_LE(r.y + r.h, canvas.y - 200 - TouchLayout::kMargin + 0.01f);
    }
    // The exact return shows that the shift is worked out from the unshifted place each time. If
    // shifts were added to the last position, the buttons would stay displaced.
    engine::UiScreen::SetUnusableInsetsPixels({});
    world.Frame(1.f / 60);
    EXPECT_EQ(Button("ButtonJump")->CanvasRect().x, before.x);
    EXPECT_EQ(Button("ButtonJump")->CanvasRect().y, before.y);
}

TEST_F(TouchLayoutTest, UnreadableOrOutOfRangeValuesFallBack) {
    // Written straight to the preferences to get past the setters. The first number is readable,
    // but the place is rejected as a whole: x stays at -34 and does not become 12.
    engine::Prefs::Global().SetString(std::string(TouchLayout::PLACE) + "ButtonJump", "12,oops");
    engine::Prefs::Global().SetInt(TouchLayout::SIZE, 900);
    engine::Prefs::Global().SetInt(TouchLayout::OPACITY, -4);
    Load();
    EXPECT_EQ(Button("ButtonJump")->anchoredPosition.x, -34);
    // Unlike a broken place, an out-of-range number does not fall back to the default: 900 is cut
    // to the largest size and -4 raised to the lowest opacity.
    EXPECT_EQ(TouchLayout::Size(), TouchLayout::kMaxSize);
    EXPECT_EQ(TouchLayout::Opacity(), TouchLayout::kMinOpacity);
}

}  // namespace
