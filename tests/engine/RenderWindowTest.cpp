/*
 * Opens a real window through the renderer, draws one sprite over a black background and reads the
 * pixels back. The video driver variable and UiScreen's size belong to the whole process, so the
 * test sets them again once the world is gone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"

using namespace rendertest;

namespace {

// Needs a display: scripts/test starts Xvfb and sets HILT_WINDOW_TESTS, and
// then a missing display is a failure; elsewhere it is skipped without one.
TEST(RenderWindow, DrawsTheSceneIntoAResizableWindow) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (std::getenv("HILT_WINDOW_TESTS")) FAIL() << "no DISPLAY, though the window tests were asked for";
        GTEST_SKIP() << "no DISPLAY";
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because unsetenv may invalidate the pointer getenv returned.
    std::string savedDriver = driver ? driver : "";
    // A dummy driver left set by another test would keep SDL from using the display.
    unsetenv("SDL_VIDEODRIVER");

    {
        engine::World world;
        engine::RendererOptions options;
        options.window = true;
        options.vsync = false;
        options.width = 640;
        options.height = 360;
        options.spriteDirectory = FixtureDir() + "/sprites";
        std::string error;
        auto created = engine::Renderer::Create(world, options, error);
        ASSERT_TRUE(created) << error;
        engine::Renderer* renderer = world.AddModule(std::move(created));
        EXPECT_TRUE(renderer->HasWindow());
        world.CreateObject("Camera")->Add<engine::Camera>()->background = {0, 0, 0, 1};
        world.CreateObject("Block")->Add<engine::SpriteView>()->sprite.name = "red_block";

        world.Frame(1 / 60.f);  // a window draws and presents every frame
        EXPECT_EQ(renderer->Stats().sprites, 1);
        // Drawn again because the back buffer's content is not dependable after the frame was
        // presented.
        renderer->Draw();
        SDL_Surface* pixels = renderer->ReadPixels();
        ASSERT_NE(pixels, nullptr);
        EXPECT_TRUE(Near(PixelAt(pixels, pixels->w / 2, pixels->h / 2), {230, 30, 30}));
        EXPECT_TRUE(Near(PixelAt(pixels, 5, 5), {0, 0, 0}));
        SDL_FreeSurface(pixels);
    }
    engine::UiScreen::SetPixelSize(1280, 720);
    // An unset or empty driver is left unset.
    if (!savedDriver.empty()) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}

}  // namespace
