// Combat art: hit, water, death and box-break effects, the path flier, the
// spider's web and fireflies.
#include <string>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

// A knife's impact: a white-hot star that opens into a ring and fades.
void PaintHit(Canvas& c, int f) {
    // t runs from 0 to 1 over the four frames. The halo and ring widen with it while the star
    // shrinks from 24 to about 13, and a falls to 0.3.
    float t = f / 3.f, a = 1.f - t * 0.7f;
    V2 o{32, 32};
    c.Fill(Circle(o, 9 + 15 * t), Hex(0xFFF3A0, 0.35f * a));
    c.Fill(Ring(o, 9 + 17 * t, 4.5f * (1 - t) + 1.2f), Hex(0xFFFFFF, 0.9f * a));
    float r = 24 * (1 - t * 0.45f);
    Part(c, Star(o, r, r * 0.28f, 8, t * 0.4f, 0.5f), Hex(0xFFC63D, a),
         Look{1.5f, false, -1, -1, Hex(0xE0731A)});
    c.Fill(Star(o, r * 0.55f, r * 0.2f, 4, 0.4f + t, 0.3f), Hex(0xFFFFFF, a));
}

// Water thrown up in a crown of drops that fall back.
void PaintSplash(Canvas& c, int f) {
    float t = f / 3.f, a = 1.f - t * 0.6f;
    Col water = Hex(0x4FB8FF, a), foam = Hex(0xE6F6FF, a);
    Part(c, Ellipse({32, 56}, 14 + 12 * t, 5 - t * 2), water, Look{1.5f, false, -1, -1, Hex(0x1F6FC0, a)});
    for (int i = 0; i < 7; ++i) {
        // Seven drops fan from -150 to -30 degrees, which points upwards since y grows down.
        float ang = (-150 + i * 20) * kDeg;
        float reach = 10 + 22 * t + (i % 2) * 4;
        // Outward travel grows evenly with t but the fall with its square, so the outer drops turn
        // back: the first one's y goes 49, 46.9, 47.9, 52.
        V2 p = V2{32, 54} + Dir(ang) * reach + V2{0, t * t * 14};
        float r = (4.5f - t * 2.2f) * (i % 2 ? 0.8f : 1.f);
        Part(c, Circle(p, r), water, Look{1.2f, false, -1, -1, Hex(0x1F6FC0, a)});
        Flat(c, Circle(p + V2{-r * 0.3f, -r * 0.3f}, r * 0.35f), foam, 0);
    }
    // The central jet lasts for the first two frames, thinner and 8 higher in the second.
    if (f < 2) Part(c, Capsule({32, 54}, {32, 30 - f * 8.f}, 5 - f * 1.5f, 2), water, Look{1.5f, false});
}

// An enemy's end: a purple burst, a fading spirit rising and sparkles.
void PaintDeath(Canvas& c, int f) {
    float t = f / 3.f, a = 1.f - t * 0.65f;
    V2 o{48, 52};
    // Seeding afresh with the same number gives a puff the same angle and base size in each frame,
    // so the burst spreads instead of flickering.
    Rng rng(11);
    for (int i = 0; i < 8; ++i) {
        float ang = i * 2 * kPi / 8 + rng.R(-0.2f, 0.2f);
        V2 p = o + Dir(ang) * (12 + 24 * t);
        float r = rng.R(7, 10) * (1 - t * 0.5f);
        Part(c, Circle(p, r), Hex(0xB28CFF, a), Look{2, true, -1, -1, Hex(0x5A3A9A, a)});
    }
    c.Fill(Circle(o, 14 * (1 - t) + 2), Hex(0xFFFFFF, a));
    // The spirit climbs from y = 42 to y = 20 while the burst spreads below it.
    V2 s = o + V2{0, -10 - 22 * t};
    Col ghost = Hex(0xF4F0FF, 0.85f * a);
    Part(c,
         Smooth(Circle(s, 9),
                Poly({s + V2{-9, 0}, s + V2{9, 0}, s + V2{6, 16}, s + V2{0, 11}, s + V2{-6, 16}}), 3),
         ghost, Look{1.5f, false, -1, -1, Hex(0x8A7AB8, a)});
    Flat(c, Circle(s + V2{-3.5f, -1}, 1.8f), Hex(0x3A2A60, a), 0);
    Flat(c, Circle(s + V2{3.5f, -1}, 1.8f), Hex(0x3A2A60, a), 0);
    for (int i = 0; i < 5; ++i) {
        V2 p = o + Dir(-kPi / 2 + (i - 2) * 0.7f) * (30 + 10 * t);
        float r = 5 * (1 - t * 0.6f);
        c.Fill(Star(p, r, r * 0.3f, 4, 0, 0.2f), Hex(0xFFE66B, a));
    }
}

// The path flier: a bee facing left, wings up and down.
void PaintBee(Canvas& c, int f) {
    Col body = Hex(0xFFC93C), band = Hex(0x2B2233), wing = Hex(0xDDF3FF, 0.75f);
    float by = f ? 2.f : 0.f;
    float up = f ? 25.f : -20.f;
    // The ellipse is centred above its own origin, so turning it swings the wing about a hinge
    // near its lower end. Both wings are drawn before the torso, which overlaps their roots.
    Part(c, Apply(Ellipse({0, -9}, 8, 13), Xf{{36, 26 + by}, up * kDeg}), wing,
         Look{1.5f, false, -1, -1, Hex(0x7FA9C9)});
    Part(c, Apply(Ellipse({0, -8}, 6, 10), Xf{{44, 27 + by}, (up + 18) * kDeg}), wing,
         Look{1.5f, false, -1, -1, Hex(0x7FA9C9)});
    Part(c, Poly({{54, 36 + by}, {62, 39 + by}, {54, 42 + by}}), band, Look{1, false});
    Shape torso = Ellipse({38, 39 + by}, 17, 12);
    Part(c, torso, body);
    // The stripes are cut to the torso's outline; the boxes alone would stick out above and below
    // it.
    for (float x : {34.f, 43.f, 51.f}) c.Fill(Inter(torso, Box({x, 39 + by}, {2.6f, 14})), band);
    Part(c, Circle({19, 36 + by}, 10), Hex(0xFFD95C));
    Flat(c, Capsule({16, 27 + by}, {11, 17 + by}, 1.3f), band, 1);
    Flat(c, Capsule({22, 27 + by}, {23, 17 + by}, 1.3f), band, 1);
    Flat(c, Circle({11, 17 + by}, 2.4f), band, 0);
    Flat(c, Circle({23, 17 + by}, 2.4f), band, 0);
    Eye(c, {15, 35 + by}, 4.6f, -1, 1);
    c.Fill(Arc({16, 42 + by}, 3, 1.5f, 20 * kDeg, 160 * kDeg), kInk);
}

// Where the spider's thread is tied.
void PaintWeb(Canvas& c, int) {
    Col silk = Hex(0xFFFFFF, 0.7f);
    V2 o{32, 8};
    // Threads run from 15 to 165 degrees, downwards from the knot, and the arcs overshoot the
    // outer two by 3 degrees at either end.
    for (int i = 0; i < 7; ++i) c.Fill(Capsule(o, o + Dir((15 + i * 25) * kDeg) * 30, 0.8f), silk);
    for (float r : {9.f, 17.f, 25.f}) c.Fill(Arc(o, r, 1.4f, 12 * kDeg, 168 * kDeg), Hex(0xFFFFFF, 0.55f));
    Part(c, Circle(o, 4), Hex(0xE8E4F0), Look{1.5f, false, -1, -1, Hex(0x8A84A0)});
}

// A splinter of the breakable box.
void PaintShard(Canvas& c, int) {
    Part(c, Poly({{3, 9}, {19, 4}, {22, 12}, {6, 19}}), kWood, Look{1.5f, false, -1, -1, Hex(0x6E4420)});
    Flat(c, Capsule({7, 12}, {17, 8}, 0.8f), Hex(0x8A5530), 0);
}

// A firefly's glow.
void PaintFirefly(Canvas& c, int) {
    // The colour depends on the point, so this uses Draw and not Fill. Opacity goes from 0.85 at
    // the centre through about 0.21 halfway to nothing at radius 15, so the disc shows no hard
    // edge.
    c.Draw(Circle({16, 16}, 15), [](V2 p) {
        float r = Len(p - V2{16, 16}) / 15;
        return Hex(0xE8FF7A, 0.85f * (1 - r) * (1 - r));
    });
    Flat(c, Circle({16, 16}, 3.5f), Hex(0xFFFFE0), 0);
}

}  // namespace

void AddCombat(SpriteTable& table) {
    struct Frames {
        const char* name;
        int w, h, frames;  // frames > 1: written as name_0, name_1, ...
        void (*paint)(Canvas&, int);
    };
    // The painters with four frames divide f by 3, so a changed count here needs a matching
    // divisor there.
    static const Frames kFrames[] = {
        {"hit", 64, 64, 4, PaintHit},         {"splash", 64, 64, 4, PaintSplash},
        {"death", 96, 96, 4, PaintDeath},     {"bee", 64, 64, 2, PaintBee},
        {"web", 64, 48, 1, PaintWeb},         {"box_shard", 24, 24, 1, PaintShard},
        {"firefly", 32, 32, 1, PaintFirefly},
    };
    for (const Frames& p : kFrames)
        for (int f = 0; f < p.frames; ++f)
            table.Add(p.frames > 1 ? std::string(p.name) + "_" + std::to_string(f) : p.name, p.w, p.h,
                      [paint = p.paint, f](Canvas& c) { paint(c, f); });
}

}  // namespace sprites
