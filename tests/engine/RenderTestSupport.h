/*
 * Gives render tests a world with a 1280x720 offscreen renderer and the means to read and compare
 * its pixels. SetUp builds the renderer and hands it to the world; a test then changes the world,
 * calls Drawn to render and read, and uses Pixel to read more of the same frame.
 */
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiScreen.h"

namespace rendertest {

inline std::string FixtureDir() {
    return std::string(HILT_SOURCE_DIR) + "/tests/fixtures/render";
}

struct Rgb {
    int r, g, b;
};

inline Rgb PixelAt(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    SDL_LockSurface(s);
    // Rows are pitch bytes apart, which can be more than their pixels take.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b};
}

// Compares per channel: 230 against 218 passes, 230 against 217 fails.
inline bool Near(Rgb a, Rgb b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline std::string Show(Rgb c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A world with an offscreen renderer reading the fixture sprites.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the renderer starts SDL, so that no display is needed.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::UiScreen::SetPixelSize(1280, 720);
        engine::RendererOptions options;
        options.spriteDirectory = FixtureDir() + "/sprites";
        std::string error;
        auto r = engine::Renderer::Create(world, options, error);
        ASSERT_TRUE(r) << error;
        // The world owns the module from here; renderer just points to it.
        renderer = world.AddModule(std::move(r));
    }

    Rgb Pixel(int x, int y) { return PixelAt(renderer->Surface(), x, y); }
    Rgb Drawn(int x, int y) {
        renderer->Draw();
        return Pixel(x, y);
    }

    engine::World world;
    engine::Renderer* renderer = nullptr;
};

}  // namespace rendertest
