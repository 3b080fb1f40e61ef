// Which strips of the window lie outside the display's usable bounds, in the
// pixels the window is drawn with.
#include <gtest/gtest.h>

#include "engine/render/UnusableBorder.h"

namespace {

using Box = engine::UnusableBorder::Box;
using Insets = engine::UiScreen::Insets;

TEST(RenderUnusableBorder, StripsOutsideTheUsableBounds) {
    // Insets run left, top, right, bottom, measured in window units and then scaled to pixels: a
    // 60 wide bar on a window 1000 wide drawn with 2000 pixels gives 120. For the phone the bottom
    // is 2400 - (80 + 2200) = 120. An empty usable area gives no insets, rather than counting the
    // whole window as unusable.
    struct Case {
        const char* what;
        Box window, usable;
        int pixelWidth, pixelHeight;
        Insets expected;
    } cases[] = {
        {"inside", {100, 100, 800, 600}, {0, 0, 1920, 1040}, 800, 600, {}},
        {"full screen over a bottom bar", {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1920, 1080, {0, 0, 0, 40}},
        {"bar on the left, high density", {0, 0, 1000, 500}, {60, 0, 940, 500}, 2000, 1000, {120, 0, 0, 0}},
        {"phone bars top and bottom", {0, 0, 1080, 2400}, {0, 80, 1080, 2200}, 1080, 2400, {0, 80, 0, 120}},
        {"hanging off every side", {-50, -20, 300, 200}, {0, 0, 200, 150}, 300, 200, {50, 20, 50, 30}},
        {"no usable area reported", {0, 0, 800, 600}, {0, 0, 0, 0}, 800, 600, {}},
        {"wholly outside: capped at the window",
         {0, 0, 400, 300},
         {1000, 0, 500, 500},
         400,
         300,
         {400, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Insets got = engine::UnusableBorder::Outside(c.window, c.usable, c.pixelWidth, c.pixelHeight);
        EXPECT_FLOAT_EQ(got.left, c.expected.left);
        EXPECT_FLOAT_EQ(got.top, c.expected.top);
        EXPECT_FLOAT_EQ(got.right, c.expected.right);
        EXPECT_FLOAT_EQ(got.bottom, c.expected.bottom);
    }
}

TEST(RenderUnusableBorder, TheScreenKeepsThemInCanvasUnitsAndRefusesNonsense) {
    engine::UiScreen::SetPixelSize(2560, 1440);
    // At 2560 by 1440 a canvas unit is two pixels, so 100 becomes 50 and 40 becomes 20. The
    // negative and the oversized value both become 0; the latter is dropped, not capped.
    engine::UiScreen::SetUnusableInsetsPixels({100, -5, 1e9f, 40});
    const Insets in = engine::UiScreen::UnusableInsets();
    EXPECT_FLOAT_EQ(in.left, 50);
    EXPECT_FLOAT_EQ(in.top, 0);
    EXPECT_FLOAT_EQ(in.right, 0);
    EXPECT_FLOAT_EQ(in.bottom, 20);
    // UiScreen's values are static and outlive the test, so they are reset for whatever runs next
    // in the process.
    engine::UiScreen::SetUnusableInsetsPixels({});
    engine::UiScreen::SetPixelSize(0, 0);
}

}  // namespace
