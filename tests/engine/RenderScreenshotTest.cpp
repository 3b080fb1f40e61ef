/*
 * Renders a fixture scene offscreen and checks the saved PNG at chosen pixels, so errors in
 * position, size, colour or drawing order on the way to the file show up. It also checks that
 * headless frames draw only when a screenshot has been requested, and that a path which cannot be
 * written gives a plain failure. SetUp loads the scene into the inherited world before each test.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Renderer.h"

using namespace rendertest;

namespace {

class RenderScreenshot : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        engine::LoadReport report;
        ASSERT_TRUE(engine::SceneLoader::LoadFile(world, FixtureDir() + "/screenshot.scene.json", report));
        // The process id keeps test processes that run side by side from sharing one file.
        shot = (std::filesystem::temp_directory_path() / ("hilt-render-" + std::to_string(getpid()) + ".png"))
                   .string();
        // Clears any leftover, so that a file found later was written by this test.
        std::filesystem::remove(shot);
    }
    void TearDown() override { std::filesystem::remove(shot); }

    std::string shot;
};

const Rgb kBackground{51, 51, 64};

TEST_F(RenderScreenshot, SavedPngShowsEveryObjectWhereItIs) {
    ASSERT_TRUE(renderer->SaveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);

    // 720 px show 11 world units: 65.45 px per unit, world origin at the centre.
    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
    };
    // Image y grows downwards. The red sprite at (-5, 2) lands at x = 640 - 5 * 65.45 = 313 and y
    // = 360 - 2 * 65.45 = 229.
    const Probe probes[] = {
        {"red sprite at (-5, 2)", 313, 229, {230, 30, 30}},
        {"left of the red sprite", 313 - 40, 229, kBackground},
        {"green sprite at (0, -2)", 640, 491, {30, 200, 40}},
        {"above the green sprite", 640, 491 - 40, kBackground},
        {"blue sprite, left end of its doubled width", 967 - 55, 360, {30, 60, 230}},
        {"blue sprite, right end", 967 + 55, 360, {30, 60, 230}},
        {"past the blue sprite", 967 + 75, 360, kBackground},
        {"orange panel, top right", 1160, 70, {255, 140, 0}},
        {"left of the panel", 1040, 70, kBackground},
        {"yellow bar, bottom left", 170, 680, {230, 230, 26}},
        {"above the bar", 170, 650, kBackground},
        {"empty middle", 640, 300, kBackground},
        {"empty corner", 5, 5, kBackground},
    };
    for (const Probe& p : probes) {
        Rgb got = PixelAt(png, p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected))
            << p.what << ": got " << Show(got) << " expected " << Show(p.expected);
    }

    // The title's letters: bright pixels inside its rect, none just outside it.
    int bright = 0, outside = 0;
    // Requiring both red and blue above 200 rules out the background, whose values are 51 and 64.
    for (int y = 20; y < 100; ++y)
        for (int x = 440; x < 840; ++x) bright += PixelAt(png, x, y).r > 200 && PixelAt(png, x, y).b > 200;
    for (int x = 440; x < 840; ++x) outside += PixelAt(png, x, 110).r > 200;
    EXPECT_GT(bright, 200);
    EXPECT_EQ(outside, 0);
    SDL_FreeSurface(png);
}

TEST_F(RenderScreenshot, HeadlessFramesDrawOnlyWhenAShotIsDue) {
    world.Frame(0.02f);
    EXPECT_EQ(renderer->Stats().sprites, 0) << "nothing is drawn headless without a screenshot request";

    // This only files the request; the drawing and saving happen in the next Frame.
    renderer->RequestScreenshot(shot);
    world.Frame(0.02f);
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The red, green and blue sprites; the two images are the panel and the bar, and the text is
    // the title.
    EXPECT_EQ(renderer->Stats().sprites, 3);
    EXPECT_EQ(renderer->Stats().images, 2);
    EXPECT_EQ(renderer->Stats().texts, 1);
    EXPECT_TRUE(renderer->PendingScreenshot().empty());
}

TEST_F(RenderScreenshot, UnwritablePathFailsWithoutCrashing) {
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/x/shot.png"));
}

}  // namespace
