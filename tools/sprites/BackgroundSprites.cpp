// Backgrounds, 1280x720, wrapping across so that they scroll without a seam.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

// Horizon line as a sum of whole waves across the width, so the layer wraps.
Shape Hills(float w, float base, std::vector<std::array<float, 3>> waves, float bottom) {
    // Each wave is {whole cycles across w, height in pixels, phase}. The cycle count must be
    // whole, so that the sine has the same value at x = 0 and x = w; 2.5 cycles would leave a step
    // at the seam.
    return {[=](V2 p) {
                float y = base;
                for (auto& k : waves) y += k[1] * std::sin(2 * kPi * k[0] * p.x / w + k[2]);
                // Negative below the horizon, since y runs down. The vertical gap overstates the
                // true distance on a slope, so 0.85 pulls it back a little. Nothing here ends the
                // ground; only the box's bottom does.
                return (y - p.y) * 0.85f;
            },
            {-8, 0, w + 8, bottom}};
}

// o is near the middle and s scales every offset and radius, so a cloud reaches about 54 * s to
// either side.
void Cloud(Canvas& c, V2 o, float s, float alpha = 1) {
    Shape cl = Union({Circle(o + V2{-30, 8} * s, 22 * s), Circle(o + V2{0, -6} * s, 30 * s),
                      Circle(o + V2{32, 6} * s, 22 * s), Box(o + V2{0, 16} * s, {52 * s, 14 * s}, 14 * s)});
    // The order matters: the shadow goes down first, 6 * s lower, and the white body then covers
    // all of it but the rim below.
    c.Fill(Move(cl, {0, 6 * s}), Hex(0x7FB8E0, 0.25f * alpha));
    c.Fill(cl, Hex(0xFFFFFF, alpha));
    // The cloud minus a copy of itself raised by 10 * s leaves just the undersides, which get the
    // pale blue.
    c.Fill(Sub(cl, Move(cl, {0, -10 * s})), Hex(0xDDEFFC, alpha));
}

void Pine(Canvas& c, V2 base, float h, Col col, bool line = false) {
    // Two overlapping triangles standing on base. For h = 200 the lower is 160 wide and 120 tall,
    // and the upper starts 36 above base, inside the lower, and peaks at 200. Growing by 3 rounds
    // the corners.
    Shape t = Union(
        {Grow(Poly({base + V2{-h * 0.32f, -h * 0.18f}, base + V2{h * 0.32f, -h * 0.18f}, base + V2{0, -h}}),
              3),
         Grow(Poly({base + V2{-h * 0.4f, 0}, base + V2{h * 0.4f, 0}, base + V2{0, -h * 0.6f}}), 3)});
    if (line)
        Part(c, t, col, Look{2, false});
    else
        c.Fill(t, col);
}

}  // namespace

// Each painter works from far to near, as later fills cover earlier ones. W and H are captured by
// value, so a painter does not depend on this call's locals.
void AddBackgrounds(SpriteTable& table) {
    const float W = 1280, H = 720;
    table.Add(
        "bg_sky", 1280, 720,
        [=](Canvas& c) {
            // Set before the first fill, as Draw reads the flags on each call. With wrapY left on,
            // the copy of the hills shifted up by 720 would colour the top two rows, because
            // DrawOnce widens the box by 2.
            c.wrap = true, c.wrapY = false;
            c.Rows(Hex(0x4FB8F0), Hex(0xD4F3FF));
            c.Fill(Circle({1010, 130}, 70), Hex(0xFFF6C0, 0.35f));
            c.Fill(Circle({1010, 130}, 52), Hex(0xFFF1A6));
            Cloud(c, {180, 150}, 1.3f);
            Cloud(c, {620, 90}, 0.9f);
            Cloud(c, {900, 230}, 1.1f, 0.9f);
            Cloud(c, {1200, 120}, 0.8f);
            c.Fill(Hills(W, 470, {{2, 30, 0}, {5, 14, 1.3f}, {1, 20, 2}}, H), Hex(0xA6E0B9));
            c.Fill(Hills(W, 560, {{3, 26, 0.5f}, {7, 8, 2.2f}}, H), Hex(0x7DCF6A));
            // The foot follows the 3-cycle wave of the hill above, so change the two together. The
            // 7-cycle wave is left out; the extra 8 equals its height, so the foot is never above
            // the horizon. At x = 120 it lands near y = 588.
            for (float x : {120.f, 420.f, 760.f, 1100.f})
                RoundTree(c, {x, 560 + 26 * std::sin(2 * kPi * 3 * x / W + 0.5f) + 8}, 1.1f, Hex(0x4FB848));
            // The waves add up to 24, so the crest is no higher than 616 and the gradient from 610
            // covers the whole visible slope.
            c.FillV(Hills(W, 640, {{2, 18, 1}, {6, 6, 0.3f}}, H), Hex(0x5CBF3F), Hex(0x3E9E3E), 610, 720);
        },
        true);
    table.Add(
        "bg_forest", 1280, 720,
        [=](Canvas& c) {
            c.wrap = true, c.wrapY = false;
            c.Rows(Hex(0x7FD3C8), Hex(0xE6F8D8));
            // Faint shafts of light, 60 wide at the top and 300 at the bottom. Neighbours overlap
            // by 40 at the foot, where the two thin whites add up. Starting at -10 keeps the soft
            // top edge out of view.
            for (int i = 0; i < 5; ++i)
                c.Fill(Poly({{200.f + i * 260, -10},
                             {260.f + i * 260, -10},
                             {120.f + i * 260 + 140, 720},
                             {i * 260.f - 40, 720}}),
                       Hex(0xFFFFFF, 0.08f));
            // One generator with a fixed seed feeds all three rows of trees, so changing a count
            // or adding a draw also moves everything planted after it.
            Rng rng(11);
            for (int i = 0; i < 22; ++i)
                Pine(c, {i * 60.f + rng.R(-10, 10), 520 + rng.R(-20, 20)}, rng.R(180, 260), Hex(0x9ED6B6));
            // The same colour as the pines just drawn, so trees and ridge merge into one
            // silhouette. The next row does likewise in a darker green.
            c.Fill(Hills(W, 520, {{4, 10, 0}}, H), Hex(0x9ED6B6));
            for (int i = 0; i < 14; ++i)
                Pine(c, {i * 92.f + rng.R(-15, 15), 600 + rng.R(-10, 10)}, rng.R(200, 300), Hex(0x5FAF7C));
            c.Fill(Hills(W, 600, {{3, 12, 1}}, H), Hex(0x5FAF7C));
            // Ten steps of 128 make exactly 1280, so the even spacing carries on across the seam.
            for (int i = 0; i < 10; ++i)
                RoundTree(c, {i * 128.f + 40, 676}, rng.R(1.4f, 2.0f), Hex(0x3E9A4A));
            c.FillV(Hills(W, 660, {{2, 14, 0.3f}, {5, 6, 1}}, H), Hex(0x4BAE3C), Hex(0x2F7A30), 640, 720);
        },
        true);
    table.Add(
        "bg_desert", 1280, 720,
        [=](Canvas& c) {
            c.wrap = true, c.wrapY = false;
            c.Rows(Hex(0x6EC3F0), Hex(0xFFE3A8));
            Cloud(c, {760, 120}, 0.8f, 0.8f);
            // Each entry is centre x, half width at the foot and height: the first spans 10 to 270
            // at y = 540 and 49 to 231 at y = 390, before growing by 6.
            for (auto [x, w, h] : {std::array<float, 3>{140, 130, 150}, {600, 180, 110}, {1000, 110, 170}})
                Part(
                    c,
                    Grow(Poly({{x - w, 540}, {x - w * 0.7f, 540 - h}, {x + w * 0.7f, 540 - h}, {x + w, 540}}),
                         6),
                    Hex(0xE8A46A), Look{0, true, 14, 10});
            c.Fill(Hills(W, 540, {{2, 18, 0}, {5, 8, 1}}, H), Hex(0xF2C27A));
            c.Fill(Hills(W, 600, {{3, 22, 2}, {1, 14, 0}}, H), Hex(0xF0B762));
            for (float x : {230.f, 700.f, 1150.f}) {
                // Repeats both waves of the dune above and adds 10 to sink the foot into the sand;
                // the numbers must stay in step. At x = 230 this gives about 605.
                float y = 600 + 22 * std::sin(2 * kPi * 3 * x / W + 2) + 14 * std::sin(2 * kPi * x / W) + 10;
                Col g = Hex(0x6FB85A);
                Part(c, Capsule({x, y}, {x, y - 110}, 14), g);
                // Each arm is two capsules of equal radius sharing an end point, which makes a
                // round elbow.
                Part(c, Capsule({x - 4, y - 50}, {x - 34, y - 50}, 10), g, Look{2, false});
                Part(c, Capsule({x - 34, y - 50}, {x - 34, y - 80}, 10), g, Look{2, false});
                Part(c, Capsule({x + 4, y - 70}, {x + 30, y - 70}, 10), g, Look{2, false});
                Part(c, Capsule({x + 30, y - 70}, {x + 30, y - 98}, 10), g, Look{2, false});
            }
            c.FillV(Hills(W, 665, {{2, 12, 1}, {4, 6, 0}}, H), Hex(0xE9A94F), Hex(0xC9873A), 640, 720);
        },
        true);
    // The desert's sun, drawn once over the repeated backdrop by the level.
    table.Add("bg_sun", 180, 180, [=](Canvas& c) {
        c.Fill(Circle({90, 90}, 90), Hex(0xFFF6D0, 0.35f));
        c.Fill(Circle({90, 90}, 66), Hex(0xFFF3B8));
    });
    table.Add(
        "bg_menu", 1280, 720,
        [=](Canvas& c) {
            c.Rows(Hex(0x5D7BFF), Hex(0xFFC7DD));
            for (int i = 0; i < 12; ++i) {
                // Twelve rays fan over the upper half, from straight left (-pi) to straight right
                // (0), as negative angles point up.
                float a = -kPi + i * kPi / 11;
                // The farthest corner is about 771 from the centre, so a length of 1400 keeps the
                // outer ends out of view.
                c.Fill(Poly({{640, 430},
                             V2{640, 430} + Dir(a - 0.05f) * 1400,
                             V2{640, 430} + Dir(a + 0.05f) * 1400}),
                       Hex(0xFFFFFF, 0.07f));
            }
            Cloud(c, {170, 140}, 1.2f);
            Cloud(c, {1110, 110}, 1.0f);
            Cloud(c, {900, 260}, 0.7f, 0.85f);
            c.Fill(Hills(W, 500, {{2, 24, 1}, {5, 10, 0}}, H), Hex(0xB39DF0));
            // Castle on the hill.
            Col wall = Hex(0x8E7CD9);
            for (float x : {540.f, 740.f}) {
                c.Fill(Box({x, 360}, {34, 130}, 4), wall);
                // The roof's foot at 236 lies below the tower's top at 230, so no gap shows
                // between them.
                c.Fill(Poly({{x - 44, 236}, {x + 44, 236}, {x, 150}}), Hex(0xE8413C));
            }
            c.Fill(Box({640, 410}, {110, 90}, 4), wall);
            // Battlements: they reach from 302 to 330 and the wall starts at 320, so 18 pixels
            // stand clear and the rest merges into the wall.
            for (int i = 0; i < 6; ++i) c.Fill(Box({548.f + i * 37, 316}, {11, 14}, 2), wall);
            c.Fill(Box({640, 280}, {40, 140}, 4), Light(wall, 0.08f));
            c.Fill(Poly({{588, 146}, {692, 146}, {640, 40}}), Hex(0xFF5A4E));
            c.Fill(Union(Box({640, 470}, {26, 36}, 2), Circle({640, 434}, 26)), Hex(0x4A3A8A));
            for (V2 p : {V2{540, 300}, V2{740, 300}, V2{640, 220}}) c.Fill(Box(p, {8, 14}, 6), Hex(0xFFE59A));
            c.Fill(Hills(W, 560, {{1, 30, 3}, {3, 14, 1}}, H), Hex(0x77C85B));
            c.FillV(Hills(W, 640, {{2, 20, 0}, {5, 8, 2}}, H), Hex(0x5CBF3F), Hex(0x3E9E3E), 610, 720);
            for (float x : {80.f, 260.f, 1020.f, 1210.f}) RoundTree(c, {x, 650}, 1.5f, Hex(0x45AE45));
        },
        true);
}

}  // namespace sprites
