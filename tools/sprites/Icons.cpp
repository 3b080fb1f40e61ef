// Icons drawn white with a dark outline, on buttons and in dialogs.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "UiPainters.h"

namespace sprites {

namespace {

void IconPart(Canvas& c, const Shape& s, Col fill = kWhite) {
    // The soft shadow goes down first, grown by 3 and dropped by 3. These are fixed pixels and do
    // not follow the icon's scale.
    c.Fill(Move(Grow(s, 3), {0, 3}), Hex(0x000000, 0.25f));
    // Shading is switched off for near-white fills only: white sums to 3, while kSteel comes to
    // about 2.77 and is shaded.
    Part(c, s, fill, Look{3, fill.r + fill.g + fill.b > 2.9f ? false : true, -1, -1, kIconLine});
}

Shape Arrow(V2 o, float s, float ang) {
    // Points right at angle 0, with its tip at x = 20. Points are scaled, turned about the origin
    // and then moved to o, so -pi / 2 puts the tip 20 * s above o.
    std::vector<V2> v = {{-16, -6}, {2, -6}, {2, -16}, {20, 0}, {2, 16}, {2, 6}, {-16, 6}};
    for (V2& p : v) p = o + Rot(p * s, ang);
    return Grow(Poly(v), 2 * s);
}

}  // namespace

// Draws the named icon around o, in design units that s turns into pixels. An unknown name draws
// nothing, unless it ends in "_off", which still gets the slash.
void Icon(Canvas& c, const std::string& kind, V2 o, float s) {
    // Scales positions only; radii, half sizes and growth need their own * s.
    auto P = [&](V2 p) { return o + p * s; };
    if (kind == "play")
        IconPart(c, Grow(Poly({P({-10, -15}), P({16, 0}), P({-10, 15})}), 3 * s));
    else if (kind == "next") {
        // The two triangles are joined before drawing, so a single outline and shadow run round
        // both.
        IconPart(c, Union(Grow(Poly({P({-16, -13}), P({4, 0}), P({-16, 13})}), 2 * s),
                          Grow(Poly({P({0, -13}), P({18, 0}), P({0, 13})}), 2 * s)));
    } else if (kind == "replay") {
        // The band runs clockwise from -30 to 230 degrees, leaving a gap of 100 at the top. The
        // arrowhead sits on the -30 end.
        IconPart(c, Union(Arc(P({0, 2}), 14 * s, 7 * s, -30 * kDeg, 230 * kDeg),
                          Grow(Poly({P({18, -13}), P({4, -1}), P({3, -16})}), 1.5f * s)));
    } else if (kind == "home") {
        // The door reaches down to 22 and the walls stop at 21, so the cut opens through the
        // bottom edge.
        IconPart(c, Sub(Union(Grow(Poly({P({-20, -2}), P({0, -20}), P({20, -2})}), 2 * s),
                              Box(P({0, 8}), {14 * s, 13 * s}, 2 * s)),
                        Box(P({0, 14}), {5 * s, 8 * s}, 2 * s)));
    } else if (kind == "people") {
        // Two friends, the one behind a little higher: a page to follow, not a way home.
        auto friendShape = [&](V2 at, float k) {
            // The box cuts the ellipse off at 22 * k, giving the shoulders a flat base. k sizes
            // the friend and s the icon, so lengths take both.
            Shape body = Sub(Ellipse(P(at + V2{0, 17 * k}), 12 * k * s, 11 * k * s),
                             Box(P(at + V2{0, 26 * k}), {14 * k * s, 4 * k * s}));
            return Union(Circle(P(at + V2{0, -6 * k}), 7 * k * s), body);
        };
        // The friend behind is drawn first, so that the front one and its shadow fall over it.
        IconPart(c, friendShape({9, -10}, 0.85f), Hex(0xD7E3FF));
        IconPart(c, friendShape({-6, -6}, 1.f));
    } else if (kind == "lock") {
        // With y running down, -180 to 0 degrees is the upper half of the ring.
        IconPart(c, Arc(P({0, -6}), 10 * s, 5 * s, -180 * kDeg, 0), kSteel);
        IconPart(c,
                 Sub(Box(P({0, 8}), {16 * s, 12 * s}, 4 * s),
                     Union(Circle(P({0, 5}), 3.5f * s), Box(P({0, 10}), {1.6f * s, 5 * s}))),
                 kGold);
    } else if (kind == "close") {
        IconPart(
            c, Union(Capsule(P({-13, -13}), P({13, 13}), 5 * s), Capsule(P({-13, 13}), P({13, -13}), 5 * s)));
    } else if (kind == "music" || kind == "music_off") {
        IconPart(c, Union({Ellipse(P({-9, 12}), 6 * s, 5 * s), Ellipse(P({11, 8}), 6 * s, 5 * s),
                           Box(P({-4, -3}), {2 * s, 15 * s}), Box(P({16, -7}), {2 * s, 15 * s}),
                           Grow(Poly({P({-6, -18}), P({18, -22}), P({18, -14}), P({-6, -10})}), 1)}));
    } else if (kind == "sound" || kind == "sound_off") {
        IconPart(c, Union(Box(P({-14, 0}), {5 * s, 7 * s}, 1.5f * s),
                          Grow(Poly({P({-12, -7}), P({2, -17}), P({2, 17}), P({-12, 7})}), 1.5f * s)));
        // The waves are left out when muted, which leaves the right side to the slash.
        if (kind == "sound") {
            IconPart(c, Arc(P({2, 0}), 9 * s, 4 * s, -50 * kDeg, 50 * kDeg));
            IconPart(c, Arc(P({2, 0}), 17 * s, 4 * s, -50 * kDeg, 50 * kDeg));
        }
    } else if (kind == "video") {
        IconPart(c, Box(P({-4, 0}), {14 * s, 11 * s}, 4 * s), Hex(0xFF5A4E));
        IconPart(c, Grow(Poly({P({12, -3}), P({22, -10}), P({22, 10}), P({12, 3})}), 1.5f * s),
                 Hex(0xFF5A4E));
        Flat(c, Grow(Poly({P({-8, -6}), P({2, 0}), P({-8, 6})}), 1), kWhite, 0);
    } else if (kind == "coin") {
        Coin(c, o, 20 * s, 1);
    } else if (kind == "sword") {
        // The transform already carries s, so the hand, angle and length stay unscaled.
        Sword(c, Xf{o + V2{-14, 14} * s, 0, s}, {0, 0}, -45, 34);
    } else if (kind == "heart") {
        // Calls Part directly, so unlike the IconPart icons it has no drop shadow.
        Part(c, Heart(P({0, -1}), 17 * s), Hex(0xFF4D6A), Look{3, true, -1, -1, kIconLine});
    } else if (kind == "star") {
        Part(c, Star(P({0, 2}), 22 * s, 10.5f * s, 5, 0, 3 * s), Hex(0xFFD93D),
             Look{3, true, -1, -1, kIconLine});
    } else if (kind == "pause") {
        IconPart(c, Union(Box(P({-8, 0}), {5 * s, 16 * s}, 2 * s), Box(P({8, 0}), {5 * s, 16 * s}, 2 * s)));
    } else if (kind == "left") {
        IconPart(c, Arrow(o, s, kPi));
    } else if (kind == "right") {
        IconPart(c, Arrow(o, s, 0));
    } else if (kind == "jump") {
        IconPart(c, Arrow(o, s, -kPi / 2));
    }
    // Stands outside the chain so that the slash lands on top of the finished icon. The length
    // test also keeps substr from starting before the string on short names.
    if (kind.size() > 4 && kind.substr(kind.size() - 4) == "_off")
        IconPart(c, Capsule(P({-18, 18}), P({18, -18}), 4 * s), Hex(0xFF4D4D));
}

}  // namespace sprites
