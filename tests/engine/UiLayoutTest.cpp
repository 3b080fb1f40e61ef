/*
 * Checks how UiRect turns anchors, pivot, position and size delta into a rectangle in canvas
 * units, with y growing downwards. The fixture fixes the window at 1280x720 and hangs elements
 * under one canvas. Each test then compares CanvasRect with numbers worked out by hand. The cases
 * go from single elements to nested ones, then to scale on a parent, and last to other window
 * shapes. No frame is run between changing a field and reading the rectangle, so CanvasRect must
 * reflect the current values of the whole parent chain at the moment of the call.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

namespace {

class UiLayout : public ::testing::Test {
protected:
    // The pixel size is static state shared by the whole process, so it is set before the canvas
    // exists and put back in TearDown. Without that, the window sizes tried in the last test would
    // leak into later ones.
    void SetUp() override {
        engine::UiScreen::SetPixelSize(1280, 720);
        canvas = world.CreateObject("Canvas");
        canvas->Add<engine::Canvas>();
    }
    void TearDown() override { engine::UiScreen::SetPixelSize(1280, 720); }

    // The world owns the object and its component; the returned pointer is valid only while this
    // test's world lives. Elements pile up under the canvas during a test, which is harmless
    // because siblings do not affect each other's rectangles.
    UiRect* Element(SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        SceneObject* o = world.CreateObject("Element", parent);
        auto* r = o->Add<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }

    engine::World world;
    SceneObject* canvas = nullptr;
};

// The label is streamed into each check, so a failure inside a table loop names its case.
void ExpectRect(const UiRect::Rect& got, UiRect::Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST_F(UiLayout, AnchorsPivotAndSizeGiveTheCanvasRect) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        UiRect::Rect want;
    };
    // The pivot lands on the anchor point plus the position, and the size is the anchor span plus
    // the size delta. For the top-right case, x is 1280 - 20 = 1260 at the pivot, less the full
    // width of 200, giving 1060. With the margin, 1280 - 20 gives 1260 wide, centred on 640, so x
    // is 10. In the last case the width is clamped before the pivot offset is taken: x stays 640,
    // where -10 would have given 645.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {590, 335, 100, 50}},
        {"centred, moved right and down",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {600, 355, 100, 50}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, {20, 30, 100, 50}},
        {"top-right corner, pivot top-right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 20},
         {200, 100},
         {1060, 20, 200, 100}},
        {"bottom-left, pivot bottom-left", {0, 1}, {0, 1}, {0, 1}, {20, -20}, {300, 40}, {20, 660, 300, 40}},
        {"bottom centre, pivot centre",
         {.5f, 1},
         {.5f, 1},
         {.5f, .5f},
         {0, -60},
         {120, 120},
         {580, 600, 120, 120}},
        {"stretched over everything", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        {"stretched with a 10 px margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -20},
         {10, 10, 1260, 700}},
        {"top strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 80}, {0, 0, 1280, 80}},
        {"right half", {.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {640, 0, 640, 720}},
        {"negative size clamps to nothing",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {-10, 50},
         {640, 335, 0, 50}},
    };
    for (const Case& c : cases) {
        UiRect* r = Element(canvas, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        ExpectRect(r->CanvasRect(), c.want, c.what);
    }
}

TEST_F(UiLayout, ChildrenLayOutInTheirParentsRect) {
    UiRect* panel = Element(canvas, {1, 0}, {1, 0}, {1, 0}, {-20, 20}, {200, 100});  // 1060,20 200x100
    UiRect* label = Element(panel->Object(), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
    // The anchor is the panel's left middle, (1060, 70). Moving 5 right gives x 1065, and half the
    // height of 40 above 70 gives y 50.
    UiRect* icon = Element(panel->Object(), {0, .5f}, {0, .5f}, {0, .5f}, {5, 0}, {40, 40});
    ExpectRect(label->CanvasRect(), {1070, 30, 180, 80}, "stretched label");
    ExpectRect(icon->CanvasRect(), {1065, 50, 40, 40}, "icon at the left middle");

    // An object without a UiRect in between passes its parent's rect through.
    SceneObject* group = world.CreateObject("Group", panel->Object());
    UiRect* deep = Element(group, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    ExpectRect(deep->CanvasRect(), {1250, 110, 10, 10}, "bottom-right of the panel");
}

TEST_F(UiLayout, ScaleShrinksAboutThePivotAndCarriesToChildren) {
    UiRect* dialog = Element(canvas, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200});
    // The unscaled dialog ends at (840, 460); 10 in from there is (830, 450), less 100x40 gives
    // (730, 410).
    UiRect* button = Element(dialog->Object(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40});
    ExpectRect(button->CanvasRect(), {730, 410, 100, 40}, "unscaled");

    dialog->Object()->localScale = {0.5f, 0.5f, 1};
    ExpectRect(dialog->CanvasRect(), {540, 310, 200, 100}, "dialog at half size");
    // A parent's scale applies to the child's offset as well as its size. The dialog now ends at
    // (740, 410), the offset of 10 becomes 5, and the button of 50x20 starts at (685, 385).
    ExpectRect(button->CanvasRect(), {685, 385, 50, 20}, "its button follows");

    dialog->Object()->localScale = {0, 0, 1};
    EXPECT_EQ(dialog->CanvasRect().w, 0);
    // A collapsed rectangle must not contain even its own centre, so nothing under a zero-scaled
    // parent can be hit.
    EXPECT_FALSE(button->CanvasRect().Contains(button->CanvasRect().Center()));
}

TEST_F(UiLayout, TheCanvasGrowsWithAWiderOrTallerWindow) {
    UiRect* right = Element(canvas, {1, .5f}, {1, .5f}, {1, .5f}, {0, 0}, {100, 100});
    struct Case {
        int w, h;
        Vec2 canvasSize;
        float rightEdge;
    };
    // The scale is the smaller of width/1280 and height/720, and the canvas is the window divided
    // by it, so it never gets smaller than 1280x720. For 640x480 the ratios are 0.5 and 0.67; 0.5
    // wins and the canvas becomes 1280x960.
    const Case cases[] = {{1280, 720, {1280, 720}, 1280},
                          {1920, 1080, {1280, 720}, 1280},
                          {1600, 720, {1600, 720}, 1600},
                          {640, 480, {1280, 960}, 1280}};
    for (const Case& c : cases) {
        engine::UiScreen::SetPixelSize(c.w, c.h);
        EXPECT_EQ(engine::UiScreen::CanvasSize(), c.canvasSize) << c.w << "x" << c.h;
        UiRect::Rect r = right->CanvasRect();
        EXPECT_NEAR(r.x + r.w, c.rightEdge, 0.01f) << c.w << "x" << c.h;
        Vec2 px = engine::UiScreen::CanvasToPixel({r.x + r.w, 0});
        EXPECT_NEAR(px.x, static_cast<float>(c.w), 0.01f) << "the right edge stays on the window's edge";
    }
}

}  // namespace
