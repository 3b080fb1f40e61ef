/*
 * Loads the level scene from the game's own project and checks its HUD at different window sizes,
 * first as rectangles, then as drawn images, then as buttons that react to the kind of input in
 * use. Each test loads "Level 1", runs a frame so the layout settles, and reads the objects under
 * /Canvas/HUD or the renderer's counts. The project and the screen's pixel size are global, so
 * TearDown puts both back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "StateTestWorld.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "game/ui/TouchButtonsAutoHide.h"

namespace {

// The shipped level HUD on real window shapes: everything on screen, nothing overlapping.
class ScreenFit : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        // The copy has to be taken before Load overwrites the global project.
        saved = engine::Project::Get();
        engine::LoadReport report;
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
        auto& list = engine::Project::Get().buildList;
        // The list is cut or padded to four entries, so "Level 1" always lands at index 4,
        // whatever the loaded project lists.
        list.resize(4);
        list.push_back({"Level 1", "LevelCommon", ""});
        world.AddModule(std::make_unique<engine::AudioPlayer>());
    }
    void TearDown() override {
        engine::UiScreen::SetPixelSize(1280, 720);
        engine::Project::Get() = saved;
        StateTestWorld::TearDown();
    }

    struct Box {
        std::string name;
        float x0, y0, x1, y1;  // screen pixels
    };
    // Collects the pixel rectangles of the HUD's direct children. Inactive children, those without
    // a UiRect and those with no area are left out, since they cannot cover anything. A missing
    // HUD gives an empty list, which the caller's size check turns into a failure.
    std::vector<Box> HudBoxes() {
        std::vector<Box> out;
        engine::SceneObject* hud = world.FindByPath("/Canvas/HUD");
        if (!hud) return out;
        for (engine::SceneObject* c : hud->Children()) {
            auto* r = c->Get<engine::UiRect>();
            if (!r || !c->ActiveInHierarchy()) continue;
            engine::UiRect::Rect rc = r->CanvasRect();
            if (rc.w <= 0 || rc.h <= 0) continue;
            // Opposite corners are converted separately, so the box follows whatever scale the
            // canvas has at this window size.
            engine::Vec2 a = engine::UiScreen::CanvasToPixel({rc.x, rc.y});
            engine::Vec2 b = engine::UiScreen::CanvasToPixel({rc.x + rc.w, rc.y + rc.h});
            out.push_back({c->name, a.x, a.y, b.x, b.y});
        }
        return out;
    }

    engine::Project saved;
};

TEST_F(ScreenFit, EveryHudElementIsOnScreenAndNoneOverlapOnAnyWindowShape) {
    struct Shape {
        const char* name;
        int w, h;
    } shapes[] = {{"16x9", 1280, 720},   {"4x3", 960, 720},       {"21x9", 1680, 720},
                  {"phone", 2400, 1080}, {"portrait", 720, 1280}, {"small", 640, 480}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        // The size is set before the scene loads, so the layout is worked out for this window from
        // the start.
        engine::UiScreen::SetPixelSize(s.w, s.h);
        engine::LoadReport report;
        ASSERT_TRUE(world.GetScenes().LoadNow("Level 1", &report));
        Frame();
        std::vector<Box> boxes = HudBoxes();
        // Without this check an empty or half-loaded HUD would pass, because the loops below would
        // have little or nothing to compare.
        ASSERT_GE(boxes.size(), 8u) << "the HUD's counters, stars and buttons";
        for (const Box& b : boxes) {
            EXPECT_GE(b.x0, 0) << b.name;
            EXPECT_GE(b.y0, 0) << b.name;
            // Half a pixel is allowed on the right and bottom edges for rounding in the conversion
            // from canvas to pixels.
            EXPECT_LE(b.x1, s.w + 0.5f) << b.name;
            EXPECT_LE(b.y1, s.h + 0.5f) << b.name;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                // Two boxes overlap only if they do so on both axes. The comparisons are strict,
                // so boxes that merely share an edge pass: 0 to 100 beside 100 to 200 does not
                // count.
                bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
                EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name;
            }
    }
}

TEST_F(ScreenFit, ScreenshotsAtFourByThreeAndTwentyOneByNineDrawEveryHudSprite) {
    for (auto [w, h] : {std::pair{960, 720}, std::pair{1680, 720}}) {
        engine::RendererOptions options;
        options.width = w, options.height = h;
        std::string error;
        // No SetPixelSize call is needed here: the renderer is created at the wanted size and the
        // screen takes it over, as the PixelSize check below confirms.
        auto renderer = engine::Renderer::Create(world, options, error);
        // A machine that cannot create an offscreen renderer skips the test rather than failing
        // it.
        if (!renderer) GTEST_SKIP() << "no offscreen renderer: " << error;
        engine::LoadReport report;
        ASSERT_TRUE(world.GetScenes().LoadNow("Level 1", &report));
        Frame();
        // The size is part of the file name, so the second screenshot does not overwrite the
        // first.
        std::string shot = (std::filesystem::temp_directory_path() /
                            ("hilt-hud-" + std::to_string(w) + "x" + std::to_string(h) + ".png"))
                               .string();
        ASSERT_TRUE(renderer->SaveScreenshot(shot));
        EXPECT_EQ(renderer->PixelWidth(), w);
        EXPECT_EQ(engine::UiScreen::PixelSize().x, static_cast<float>(w));
        // The placeholder count must be zero, and the image count below guards against a picture
        // that has none simply because nothing was drawn.
        EXPECT_EQ(renderer->Stats().placeholders, 0);
        EXPECT_GE(renderer->Stats().images, 8);
    }
}

TEST_F(ScreenFit, TouchButtonsHideAfterAKeyPressAndComeBackAtATouchWhileTheCountersStay) {
    auto* input = world.AddModule(std::make_unique<engine::InputModule>());
    // With SDL polling off, only the events queued below arrive, so a real keyboard, touch screen
    // or pad cannot disturb the test.
    input->SetPollSdl(false);
    engine::LoadReport report;
    ASSERT_TRUE(world.GetScenes().LoadNow("Level 1", &report));
    Frame();
    // Searches the named element and everything below it for an enabled Image, using a stack
    // instead of recursion. It looks at the image's own flag, not at whether the object is active,
    // and a missing element counts as not drawn.
    auto drawn = [&](const std::string& name) {
        engine::SceneObject* o = world.FindByPath("/Canvas/HUD/" + name);
        if (!o) return false;
        std::vector<engine::Image*> images;
        std::vector<engine::SceneObject*> todo{o};
        while (!todo.empty()) {
            engine::SceneObject* n = todo.back();
            todo.pop_back();
            if (auto* img = n->Get<engine::Image>(); img && img->enabled) return true;
            for (engine::SceneObject* c : n->Children()) todo.push_back(c);
        }
        return false;
    };
    const char* touch[] = {"ButtonLeft", "ButtonRight", "ButtonJump", "ButtonAttack", "ButtonShotKnife"};
    const char* kept[] = {"SwordCounter", "GoldCounter", "Stars", "ButtonPause"};
    // The buttons must be visible to begin with, otherwise the later check that they are hidden
    // would prove nothing.
    for (const char* b : touch) ASSERT_TRUE(drawn(b)) << b;

    input->QueueKey(engine::Key::Right, true);
    Frame();
    // The press and the release go in separate frames, and the buttons are checked after the
    // release: they stay hidden once the key is up.
    input->QueueKey(engine::Key::Right, false);
    Frame();
    for (const char* b : touch) EXPECT_FALSE(drawn(b)) << b;
    for (const char* b : kept) EXPECT_TRUE(drawn(b)) << b;

    // The same finger id is used for down and up so that the two form one complete touch.
    input->QueueFingerDown(1, {640, 200});
    Frame();
    input->QueueFingerUp(1, {640, 200});
    Frame();
    for (const char* b : touch) EXPECT_TRUE(drawn(b)) << b;

    // A pad button hides the touch controls just as a key does, and the touch in between has not
    // switched that off.
    input->QueuePadButton(engine::PadButton::A, true);
    Frame();
    input->QueuePadButton(engine::PadButton::A, false);
    Frame();
    EXPECT_FALSE(drawn("ButtonJump"));
}

}  // namespace
