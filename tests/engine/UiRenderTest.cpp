/*
 * Draws small UI scenes offscreen and reads pixels back to check text, images, fading, draw order
 * and button tint. The fixture puts a black camera and one canvas in the world, and its helpers
 * place elements by their top-left corner, so element coordinates match the pixel coordinates the
 * tests probe. Tests either call Draw and then sample with Pixel or InkIn, or use Drawn after a
 * change and Pixel for further points of the same picture. A change to the scene shows only after
 * another draw.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"

using namespace rendertest;
using engine::SceneObject;

namespace {

// Must match the camera background set in SetUp, which is given there as 0 to 1 floats rather than
// bytes.
const Rgb kBackground{0, 0, 0};

class UiRender : public OffscreenTest {
protected:
    // The base set-up comes first because the scene and the drawing rely on what it prepares. The
    // black background matters too: InkIn tells text from background by brightness alone.
    void SetUp() override {
        OffscreenTest::SetUp();
        world.CreateObject("Camera")->Add<engine::Camera>()->background = {0, 0, 0, 1};
        canvas = world.CreateObject("Canvas");
        canvas->Add<engine::Canvas>();
    }

    // Anchors and pivot all sit at the parent's top-left corner, so x and y are plain offsets from
    // it and the size does not depend on the parent.
    SceneObject* Element(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        SceneObject* o = world.CreateObject(name, parent);
        auto* r = o->Add<engine::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        return o;
    }
    engine::Text* Label(const std::string& text, float x, float y, float w, float h) {
        auto* t = Element("Label", canvas, x, y, w, h)->Add<engine::Text>();
        t->text = text;
        t->fontSize = 32;
        return t;
    }

    // With no matching pixel the values stay at count 0, meanX 0, minY 1 << 30 and maxY -1, so
    // check the count before trusting the positions.
    struct Ink {
        int count = 0;
        float meanX = 0;
        int minY = 1 << 30, maxY = -1;
    };
    // Pixels brighter than the background inside a rect.
    Ink InkIn(
        int x0, int y0, int w, int h, int (*channel)(Rgb) = [](Rgb c) { return c.r + c.g + c.b; }) {
        Ink ink;
        double sumX = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (channel(Pixel(x, y)) > 300) {
                    ++ink.count;
                    sumX += x;
                    ink.minY = std::min(ink.minY, y);
                    ink.maxY = std::max(ink.maxY, y);
                }
        ink.meanX = ink.count ? static_cast<float>(sumX / ink.count) : 0;
        return ink;
    }

    SceneObject* canvas = nullptr;
};

TEST_F(UiRender, TextShowsInsideItsRectAndFollowsItsAlignment) {
    engine::Text* t = Label("Score 1234", 100, 100, 600, 100);
    renderer->Draw();
    Ink centred = InkIn(100, 100, 600, 100);
    EXPECT_GT(centred.count, 300);
    // The rectangle spans x 100 to 700, so centred text averages near 400. The tolerance of 40
    // allows for glyphs of uneven weight.
    EXPECT_NEAR(centred.meanX, 400, 40);
    EXPECT_EQ(InkIn(0, 0, 1280, 95).count, 0) << "nothing drawn above the rect";
    EXPECT_GT(centred.minY, 110) << "centred vertically";
    EXPECT_LT(centred.maxY, 190);

    t->align = "left";
    renderer->Draw();
    // Only the mean moves with the alignment, so left and right are checked as clearly to either
    // side of the middle rather than at exact positions.
    EXPECT_LT(InkIn(100, 100, 600, 100).meanX, 300);
    t->align = "right";
    renderer->Draw();
    EXPECT_GT(InkIn(100, 100, 600, 100).meanX, 500);
}

TEST_F(UiRender, TextTakesItsColourAndWrapsAtTheRectWidth) {
    engine::Text* t = Label("one two three four five six seven", 100, 100, 160, 300);
    t->color = {1, 0, 0, 1};
    t->shadow = false;
    renderer->Draw();
    // The function answers 400 or 0, either side of the threshold of 300, which turns the
    // brightness count into a yes-or-no test for red.
    Ink red = InkIn(100, 100, 160, 300, [](Rgb c) { return c.r > 200 && c.g < 60 ? 400 : 0; });
    EXPECT_GT(red.count, 200);
    EXPECT_GT(red.maxY - red.minY, 100) << "several lines";
    EXPECT_EQ(InkIn(260, 100, 400, 300).count, 0) << "nothing past the wrap width";
}

TEST_F(UiRender, TextTexturesAreReusedUntilTheTextChanges) {
    engine::Text* t = Label("Coins 1", 100, 100, 300, 60);
    renderer->Draw();
    renderer->Draw();
    EXPECT_EQ(renderer->Texts().Size(), 1u);
    t->text = "Coins 2";
    renderer->Draw();
    // The old text's texture is still held right after the change, so two entries are expected.
    // Only the draws that follow, none of them using the old text, let it expire.
    EXPECT_EQ(renderer->Texts().Size(), 2u);
    for (int i = 0; i < 200; ++i) renderer->Draw();
    EXPECT_EQ(renderer->Texts().Size(), 1u) << "texts not drawn for a while are dropped";
}

TEST_F(UiRender, ImagesStretchOrKeepTheirAspect) {
    auto* img = Element("Panel", canvas, 100, 100, 200, 100)->Add<engine::Image>();
    img->sprite.name = "orange_panel";
    EXPECT_TRUE(Near(Drawn(105, 150), {255, 140, 0}));
    img->preserveAspect = true;  // 32x32 fits as 100x100 in the middle
    // The fitted square spans x 150 to 250. The probes sit 5 pixels either side of both edges, so
    // a square of the wrong size or place fails at least one of them.
    EXPECT_TRUE(Near(Drawn(105, 150), kBackground));
    EXPECT_TRUE(Near(Pixel(155, 150), {255, 140, 0}));
    EXPECT_TRUE(Near(Pixel(245, 150), {255, 140, 0}));
    EXPECT_TRUE(Near(Pixel(255, 150), kBackground));
}

TEST_F(UiRender, GroupAlphaFadesEverythingBelowIt) {
    SceneObject* dialog = Element("Dialog", canvas, 0, 0, 1280, 720);
    auto* group = dialog->Add<engine::GroupAlpha>();
    SceneObject* panel = Element("Panel", dialog, 100, 100, 200, 100);
    panel->Add<engine::Image>()->color = {1, 1, 1, 1};
    EXPECT_TRUE(Near(Drawn(150, 150), {255, 255, 255}));
    // The group's own object has no image, so the fade can only come from passing alpha down.
    // White at 0.5 over black is 127.5, read as about 128.
    group->alpha = 0.5f;
    EXPECT_TRUE(Near(Drawn(150, 150), {128, 128, 128}));
    group->alpha = 0;
    EXPECT_TRUE(Near(Drawn(150, 150), kBackground));
}

TEST_F(UiRender, ChildrenDrawOverParentsAndLaterSiblingsOverEarlier) {
    SceneObject* parent = Element("Parent", canvas, 100, 100, 300, 300);
    parent->Add<engine::Image>()->color = {1, 0, 0, 1};
    Element("Child", parent, 0, 0, 100, 100)->Add<engine::Image>()->color = {0, 1, 0, 1};
    // The parent covers 100 to 400, the child 100 to 200 and the sibling 150 to 250 on both axes.
    // At 180 all three overlap and blue wins, so the sibling is drawn after the parent's whole
    // subtree, not just after the parent.
    Element("Sibling", canvas, 150, 150, 100, 100)->Add<engine::Image>()->color = {0, 0, 1, 1};
    renderer->Draw();
    EXPECT_TRUE(Near(Pixel(120, 120), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(180, 180), {0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(300, 300), {255, 0, 0}));

    SceneObject* overlay = world.CreateObject("Overlay");
    // This canvas is created last, so only its sorting order can put it underneath. The point
    // (300, 300) still shows the red parent, while (600, 600) has nothing else over it and shows
    // white.
    overlay->Add<engine::Canvas>()->sortingOrder = -1;  // under the first canvas
    Element("Shade", overlay, 0, 0, 1280, 720)->Add<engine::Image>()->color = {1, 1, 1, 1};
    EXPECT_TRUE(Near(Drawn(300, 300), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(600, 600), {255, 255, 255}));
}

TEST_F(UiRender, PressedButtonsShowThePressedTint) {
    SceneObject* o = Element("Jump", canvas, 100, 100, 100, 100);
    o->Add<engine::Image>()->color = {1, 1, 1, 1};
    auto* button = o->Add<engine::Button>();
    // The tint multiplies the image's colour, so white at half is about 128. The release that
    // follows must bring back the plain colour.
    button->pressedTint = {0.5f, 0.5f, 0.5f, 1};
    EXPECT_TRUE(Near(Drawn(150, 150), {255, 255, 255}));
    engine::UiEvents::PointerDown(0, {150, 150});
    EXPECT_TRUE(Near(Drawn(150, 150), {128, 128, 128}));
    engine::UiEvents::PointerUp(0, {150, 150});
    EXPECT_TRUE(Near(Drawn(150, 150), {255, 255, 255}));
}

TEST_F(UiRender, UiDrawsOverTheWorld) {
    SceneObject* s = world.CreateObject("Block");
    auto* v = s->Add<engine::SpriteView>();
    v->sprite.name = "red_block";
    // A high sorting order on a world sprite must not lift it over the UI; the orders of sprites
    // and canvases are not compared with each other.
    v->sortingOrder = 1000;
    Element("Cover", canvas, 600, 320, 80, 80)->Add<engine::Image>()->color = {0, 0, 1, 1};
    EXPECT_TRUE(Near(Drawn(640, 360), {0, 0, 255}));
}

}  // namespace
