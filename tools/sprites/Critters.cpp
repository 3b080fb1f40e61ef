// The small enemies, facing left; each painter takes a frame or pose number.
#include <cmath>
#include <string>
#include <vector>

#include "EnemyPainters.h"
#include "Palette.h"
#include "Props.h"

namespace sprites {

// Paints the small enemies as stacks of overlapping shapes, where call order is depth order: what
// is drawn later covers what came before. A painter turns its frame or pose number into a few
// offsets and adds them to fixed coordinates, so the frames of one creature share their shapes and
// differ by small shifts. Nothing is kept between calls. Coordinates are canvas units with y
// growing downward, and they fit the sizes registered in EnemySprites.cpp: 96 wide for the
// tortoise, 96 tall for the plant, 64 by 64 for the others.
void Snail(Canvas& c, int f) {
    float st = f ? 3.f : 0.f;
    Col body = Hex(0xA8E05F), shell = Hex(0xFF8A4C);
    Part(c, Capsule({20 - st, 34}, {17 - st, 22}, 2.4f), Dark(body, 0.15f), Look{2, false});
    Eye(c, {18 - st, 20}, 4.5f);
    Part(c, Smooth(Capsule({13 - st, 53}, {55, 54}, 6.5f), Circle({15 - st, 43}, 9.5f), 6), body);
    Part(c, Circle({38 + st * 0.3f, 37 - float(f)}, 17), shell);
    // Repeats the centre of the shell circle above; change both together or the spiral slides off
    // the shell. In frame 1 both sit at (38.9, 36).
    V2 sc{38 + st * 0.3f, 37 - float(f)};
    // Winds the spiral inward from short strokes. A step turns 0.42 radians and loses 0.42 of
    // radius, and starts where the previous one ended, so the line has no gaps: 26 steps take the
    // radius from 12.5 to 1.58 in about 1.7 turns.
    for (int k = 0; k < 26; ++k) {
        float a0 = k * 0.42f, a1 = (k + 1) * 0.42f;
        float r0 = 12.5f - k * 0.42f, r1 = 12.5f - (k + 1) * 0.42f;
        if (r1 < 1.5f) break;
        Flat(c, Capsule(sc + Dir(a0) * r0, sc + Dir(a1) * r1, 1.5f), Dark(shell, 0.35f), 0);
    }
    Part(c, Capsule({12 - st, 36}, {8 - st, 22}, 2.4f), body, Look{2, false});
    Eye(c, {8 - st, 20}, 5);
    c.Fill(Arc({11 - st, 44}, 4, 1.6f, 20 * kDeg, 150 * kDeg), kInk);
}

void Slime(Canvas& c, int f) {
    // The squash lowers the centre by as much as it shrinks the half-height, so the base stays on
    // the ground: 44 + 16 and 47 + 13 both give 60. The face takes the same offset to ride along.
    float sq = f ? 3.f : 0.f;
    Col col = Hex(0x45D4B8);
    Part(c, Smooth(Ellipse({32, 44 + sq}, 24 + sq, 16 - sq), Box({32, 55}, {25 + sq, 5}, 4), 6), col);
    Eye(c, {20, 40 + sq}, 5.5f);
    Eye(c, {33, 40 + sq}, 5.5f);
    c.Fill(Arc({24, 50 + sq}, 4, 1.8f, 20 * kDeg, 160 * kDeg), kInk);
    c.Fill(Circle({44, 35 + sq}, 3), Hex(0xFFFFFF, 0.6f));
}

void Bat(Canvas& c, int f) {
    Col col = Hex(0x8A63D2), wing = Hex(0x6B48B0);
    // Frame 0 lifts the wing tips, frame 1 drops them. The tip at (-28, -8) ends about 23 above
    // its root at 38 degrees and about 7 below it at -30.
    float ang = f ? -30.f : 38.f;
    // One wing, outlined around its own root near the origin so that it can be turned there.
    std::vector<V2> w = {{2, -5},  {-12, -12}, {-28, -8}, {-26, 3}, {-19, 0},
                         {-14, 7}, {-8, 2},    {-3, 7},   {2, 5}};
    float by = f ? 3.f : 0.f;
    Part(c, Apply(Poly(w), Xf{{24, 30 + by}, ang * kDeg}), wing);
    // The second wing reuses the outline with the flip flag and the opposite angle; the roots at x
    // 24 and 40 lie evenly about the body's centre at 32.
    Part(c, Apply(Poly(w), Xf{{40, 30 + by}, -ang * kDeg, 1, true}), wing);
    Part(c, Poly({{23, 24 + by}, {25, 11 + by}, {31, 21 + by}}), col, Look{2, false});
    Part(c, Poly({{33, 21 + by}, {39, 11 + by}, {41, 24 + by}}), col, Look{2, false});
    Part(c, Circle({32, 32 + by}, 12), col);
    Eye(c, {26, 30 + by}, 4.5f, -1, 1);
    Eye(c, {36, 30 + by}, 4.5f, -1, 1);
    Flat(c, Poly({{25, 37 + by}, {29, 37 + by}, {27, 42 + by}}), kWhite, 1.2f);
    Flat(c, Poly({{31, 37 + by}, {35, 37 + by}, {33, 42 + by}}), kWhite, 1.2f);
}

void Spider(Canvas& c, int f) {
    Col col = Hex(0x5B4A8A), leg = Hex(0x3E2F66);
    // Legs go first so that the body drawn later hides where they meet.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 4; ++k) {
            // Neighbouring legs bend in opposite ways, and changing the frame swaps them.
            float wob = ((k + f) % 2 ? 2.5f : -2.5f);
            V2 base{32.f + side * 4, 36};
            V2 knee = base + V2{side * (13.f + k * 1.5f), -10.f + k * 4 + wob};
            // Subtracting the wobble cancels the one in the knee, so feet stay planted while knees
            // flex. Foot height is 40 + 5.5 * k in both frames: 40, 45.5, 51 and 56.5.
            V2 foot = knee + V2{side * 5.f, 14.f + k * 1.5f - wob};
            Part(c, Capsule(base, knee, 2.6f), leg, Look{1.5f, false});
            Part(c, Capsule(knee, foot, 2.2f, 1.4f), leg, Look{1.5f, false});
        }
    // The thread ends at y 18, inside the body, whose top is at 15, so the body has to be drawn
    // after it.
    Flat(c, Capsule({34, 4}, {34, 18}, 0.8f), Hex(0xFFFFFF, 0.8f), 0);
    Part(c, Ellipse({35, 28}, 15, 13), col);
    Flat(c, Poly({{35, 22}, {39, 28}, {35, 34}, {31, 28}}), Hex(0xFF5470), 0);
    Part(c, Circle({23, 37}, 10), Light(col, 0.12f));
    Eye(c, {18, 35}, 4.2f, -1, 1);
    Eye(c, {27, 34}, 4.2f, -1, 1);
    Flat(c, Capsule({17, 44}, {16, 48}, 1.2f), kWhite, 1);
    Flat(c, Capsule({23, 45}, {23, 49}, 1.2f), kWhite, 1);
}

void Frog(Canvas& c, int kind) {  // 0,1 idle; 2 jump; 3 tongue
    Col col = Hex(0x5FCB4F), belly = Hex(0xD2F29A);
    Xf t;
    if (kind == 2) t = Xf{{32, 30}, 22 * kDeg};
    // Shapes pass through this helper so the jump can tilt the whole frog at once. Eyes and the
    // mouth arc bypass it and must be given t themselves.
    auto P = [&](const Shape& s, Col k, Look l = {}) { Part(c, Apply(s, t), k, l); };
    // For the jump, points are made relative to (32, 30), the place t puts back, so the frog turns
    // about that point and not about the canvas corner. An eye at (22, 29) becomes (-10, -1)
    // before the tilt. In the other poses both steps change nothing.
    V2 o = kind == 2 ? V2{-32, -30} : V2{0, 0};
    auto at = [&](float x, float y) { return V2{x, y} + o; };
    if (kind == 2) {
        P(Capsule(at(44, 50), at(60, 62), 4), Dark(col, 0.2f), Look{2, false});
        P(Box(at(61, 63), {5, 2.5f}, 2.5f, 0.4f), Dark(col, 0.2f), Look{2, false});
    }
    // Breathing raises the centre and grows the half-height by the same 1.5, so the belly line
    // stays at 59 while the back rises by 3.
    float br = kind == 1 ? 1.5f : 0.f;
    P(Ellipse(at(34, 45 - br), 22, 14 + br), col);
    P(Ellipse(at(29, 51 - br * 0.5f), 13, 7), belly, Look{1.5f, false});
    if (kind == 1) P(Ellipse(at(18, 51), 7, 5), Light(belly, 0.3f), Look{1.5f, false});
    if (kind != 2) P(Ellipse(at(47, 51), 10, 8), Dark(col, 0.08f));
    P(Capsule(at(20, 54), at(14, 58), 3), Dark(col, 0.1f), Look{2, false});
    P(Circle(at(36, 30), 8.5f), col, Look{2, false});
    P(Circle(at(22, 30), 8.5f), col, Look{2, false});
    Eye(c, at(22, 29), 5.8f, -1, 0, t);
    Eye(c, at(36, 29), 5.8f, -1, 0, t);
    // The open mouth and tongue replace the smile, so the two are never drawn together. The tongue
    // comes after the mouth to lie over it.
    if (kind == 3) {
        P(Ellipse(at(17, 44), 7, 5.5f), Hex(0x8A1F3A), Look{2, false});
        P(Capsule(at(17, 45), at(2, 45), 3.2f), Hex(0xFF6F91), Look{1.5f, false});
        P(Circle(at(4, 45), 4.2f), Hex(0xFF6F91), Look{1.5f, false});
    } else {
        c.Fill(Apply(Arc(at(26, 33), 13, 2, 75 * kDeg, 125 * kDeg), t), kInk);
    }
}

void Squirrel(Canvas& c, int kind) {  // 0,1 idle; 2,3 throw
    Col fur = Hex(0xD9822B), belly = Hex(0xF6D3A0), tail = Hex(0xE6923A);
    float sw = kind == 1 ? 2.f : 0.f;
    // Only the upper three points sway; the lower ones stay fixed so the tail does not come loose
    // from the body.
    std::vector<V2> tp = {{40, 54}, {50, 46}, {55, 34}, {54 + sw, 22}, {48 + sw, 13}, {40 + sw, 12}};
    // One radius for each tail point, read with the same index, so both lists need the same
    // length.
    std::vector<float> tr = {7, 9, 10, 10, 9, 7};
    Shape tl = Circle(tp[0], tr[0]);
    // The discs are blended into one shape before painting, which gives the tail a single outline
    // instead of one around each disc.
    for (size_t i = 1; i < tp.size(); ++i) tl = Smooth(tl, Circle(tp[i], tr[i]), 6);
    Part(c, tl, tail);
    Flat(c, Circle({44 + sw, 16}, 4), Light(tail, 0.5f), 0);
    Part(c, Ellipse({33, 44}, 12, 15), fur);
    Part(c, Ellipse({28, 47}, 7, 10), belly, Look{1.5f, false});
    Part(c, Box({26, 58}, {6, 3}, 3), Dark(fur, 0.1f), Look{2, false});
    Part(c, Poly({{26, 16}, {29, 4}, {33, 15}}), fur, Look{2, false});
    Part(c, Circle({24, 24}, 11), fur);
    Part(c, Ellipse({19, 29}, 6, 4.5f), belly, Look{1.5f, false});
    Flat(c, Circle({13.5f, 27}, 2.3f), kInk, 0);
    Flat(c, Ellipse({21, 22}, 2.6f, 3.4f), kInk, 0);
    Flat(c, Circle({20.2f, 20.8f}, 1.1f), kWhite, 0);
    Flat(c, Capsule({17, 17}, {24, 15.5f}, 1.1f), Dark(fur, 0.5f), 0);
    auto nut = [&](V2 p) {
        Part(c, Ellipse(p + V2{0, 1.5f}, 4.5f, 5), Hex(0xC98B4A), Look{1.5f, false});
        Part(c, Ellipse(p + V2{0, -2}, 5.2f, 3), Hex(0x7A4A22), Look{1.5f, false});
    };
    // Pose 2 holds the nut overhead, pose 3 stretches the arm forward with an empty hand, and the
    // idle poses hold the nut at the chest.
    if (kind == 2) {
        Part(c, Capsule({30, 36}, {36, 22}, 3), fur, Look{2, false});
        nut({37, 17});
    } else if (kind == 3) {
        Part(c, Capsule({28, 38}, {14, 36}, 3), fur, Look{2, false});
    } else {
        Part(c, Capsule({28, 38}, {21, 42}, 3), fur, Look{2, false});
        nut({18, 43});
    }
}

void Tortoise(Canvas& c, int kind) {  // 0,1 walk; 2 hidden
    Col shell = Hex(0x4FB05A), plate = Hex(0x86D67F), skin = Hex(0xB7DE6A), rim = Hex(0xE0C56A);
    bool hide = kind == 2;
    // Hiding drops the shell by 7 toward the ground, as no legs are drawn under it. Whatever sits
    // on the shell must add dy too.
    float dy = hide ? 7.f : 0.f;
    if (!hide) {
        float s = kind ? 3.f : -3.f;
        for (float x : {30.f, 48.f, 62.f, 76.f}) {
            // The division gives 2, 3, 4 and 5 for these four positions, so neighbouring legs
            // swing in opposite directions. It depends on those x values; moving a leg can break
            // the alternation.
            float o = (int(x) / 14) % 2 ? s : -s;
            Part(c, Capsule({x + o, 52}, {x + o * 1.3f, 59}, 5), Dark(skin, 0.1f), Look{2, false});
        }
        Part(c, Poly({{80, 48}, {90, 52}, {80, 54}}), skin, Look{2, false});
        float hb = kind ? 1.f : 0.f;
        Part(c, Capsule({30, 47}, {14, 38 + hb}, 5.5f), skin, Look{2, false});
        Part(c, Circle({12, 37 + hb}, 9), skin);
        Eye(c, {9, 35 + hb}, 3.8f);
        c.Fill(Arc({8, 40 + hb}, 3, 1.4f, 30 * kDeg, 140 * kDeg), kInk);
    }
    // The box cuts the ellipse flat at y 50 + dy, and the rim drawn later is centred on that same
    // height to cover the cut.
    Part(c, Sub(Ellipse({53, 47 + dy}, 31, 27), Box({53, 62 + dy}, {40, 12})), shell);
    for (V2 pp : {V2{40, 36}, V2{56, 31}, V2{70, 38}, V2{54, 43}}) {
        V2 q = pp + V2{0, dy};
        std::vector<V2> hex;
        for (int i = 0; i < 6; ++i) hex.push_back(q + Dir(i * kPi / 3) * 6.5f);
        Part(c, Grow(Poly(hex), 1), plate, Look{1.5f, false});
    }
    Part(c, Box({53, 50 + dy}, {32, 4}, 4), rim);
    if (hide) {
        // The eyes peering out lie within the rim's band, so they are drawn after it or it would
        // cover them.
        Flat(c, Ellipse({25, 50 + dy}, 5, 3), kInk, 0);
        Flat(c, Circle({23, 50 + dy}, 1.1f), kWhite, 0);
        Flat(c, Circle({27, 50 + dy}, 1.1f), kWhite, 0);
    }
}

void Worm(Canvas& c, int stage) {  // 0..2 rising, 3 hidden
    Col mound = Hex(0x9A6A3A), worm = Hex(0xFF8FB1);
    Part(c, Ellipse({32, 63}, 27, 11), mound);
    Flat(c, Ellipse({32, 57}, 11, 3.5f), Hex(0x4A2E18), 0);
    if (stage < 3) {
        // The stage is the index here, so it must be 0, 1 or 2; the branch keeps the hidden stage
        // out. The top lands at y 45, 31 or 17.
        float h = std::array<float, 3>{12, 26, 40}[size_t(stage)];
        V2 top{30.f - stage, 57 - h};
        Part(c, Capsule({32, 60}, top, 8), worm);
        // Stripes start 10 below the top and stop before the hole, so a taller worm shows more of
        // them: one, three, then five.
        for (float y = top.y + 10; y < 56; y += 7)
            Flat(c, Capsule({25, y}, {38, y + 1}, 0.9f), Dark(worm, 0.25f), 0);
        Eye(c, top + V2{-5, 0}, 4);
        Eye(c, top + V2{3, -1}, 4);
        if (stage == 2) Flat(c, Ellipse(top + V2{-4, 7}, 3, 2.2f), Hex(0x8A1F3A), 1);
        // Paints the mound again without its part above y 58. This front lip covers the worm's
        // lower end, so it seems to come out of the hole and not stand before it.
        Part(c, Sub(Ellipse({32, 63}, 27, 11), Box({32, 50}, {30, 8})), mound, Look{2, false});
    }
    for (V2 p : {V2{14, 60}, V2{47, 61}, V2{40, 66}}) Flat(c, Circle(p, 2), Light(mound, 0.3f), 0);
}

void Plant(Canvas& c, int kind) {  // 0,1 idle; 2 shoot
    Col leaf = Hex(0x56C24E), stem = Hex(0x3E9E3E), head = Hex(0x74D65E);
    float sw = kind == 1 ? 2.f : 0.f;
    Part(c, Apply(Ellipse({0, 0}, 13, 5), Xf{{24, 86}, 25 * kDeg}), leaf);
    Part(c, Apply(Ellipse({0, 0}, 13, 5), Xf{{46, 86}, -25 * kDeg}), leaf);
    Part(c, Capsule({38, 92}, {38 + sw, 52}, 4), stem, Look{2, false});
    // The head takes the same sway as the stem's upper end, so they stay joined while the root at
    // (38, 92) does not move.
    V2 h{39 + sw, 40};
    // Each leaf's ellipse touches the origin with its lower end, so it fans out from one point
    // behind the head, at 20, 55 and 90 degrees.
    for (int i = 0; i < 3; ++i)
        Part(c, Apply(Ellipse({0, -9}, 4, 9), Xf{h + V2{6, -6}, (20 + i * 35) * kDeg}), Dark(leaf, 0.1f),
             Look{2, false});
    // Shooting stretches the snout by 4 and widens its end from 8 to 10.4; the mouth uses the same
    // value to stay at the tip.
    float ext = kind == 2 ? 4.f : 0.f;
    Part(c, Capsule(h, h + V2{-22 - ext, 0}, 7 + ext * 0.3f, 8 + ext * 0.6f), Dark(head, 0.08f));
    Part(c, Circle(h, 14), head);
    Flat(c, Ellipse(h + V2{-29 - ext, 0}, 2.5f, 5.5f + ext * 0.5f), kInk, 0);
    Eye(c, h + V2{-3, -5}, 5, -1, 1);
    if (kind == 2) c.Fill(Ring(h + V2{-30 - ext, 0}, 3.5f, 1.6f), Hex(0xFFFFFF, 0.85f));
}

}  // namespace sprites
