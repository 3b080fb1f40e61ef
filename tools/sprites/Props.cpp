/*
 * Draws props that several sprite families reuse. The weapons and the eye are laid out in the
 * caller's local coordinates, and each finished shape then goes through Apply, so a posed figure
 * can carry them under its own placement. The other props take canvas positions directly. Parts
 * are painted back to front, with later ones hiding the joints of earlier ones.
 */
#include "Props.h"

#include "Palette.h"

namespace sprites {

void Sword(Canvas& c, const Xf& t, V2 hand, float angDeg, float len) {
    // d runs along the blade and n across it; every point is built from these two, so any angle
    // works.
    V2 d = Dir(angDeg * kDeg), n{-d.y, d.x};
    V2 guard = hand + d * 5.5f;
    V2 tip = guard + d * len;
    // The edges stay parallel until 7 px before the tip, so len has to be well above 7. The tip
    // ends up 5.5 + len from the hand.
    Shape blade = Poly({guard + n * 3.8f, guard + d * (len - 7) + n * 3.8f, tip,
                        guard + d * (len - 7) - n * 3.8f, guard - n * 3.8f});
    Part(c, Apply(blade, t), kSteel, Look{2, false});
    Flat(c, Apply(Poly({guard + n * 3.8f, guard + d * (len - 7) + n * 3.8f, tip, guard + d * 2}), t),
         Hex(0xB9C7D8), 0);
    Flat(c, Apply(Capsule(guard + d * 3, guard + d * (len - 9), 0.9f), t), kWhite, 0);
    Part(c, Apply(Capsule(hand - d * 5, hand + d * 3, 2.6f), t), kGrip, Look{2, false});
    // Painted after blade and grip to cover the place where they meet.
    Part(c, Apply(Capsule(guard - n * 7.5f, guard + n * 7.5f, 2.8f), t), kGold, Look{2, false});
    Part(c, Apply(Circle(hand - d * 7.5f, 3.6f), t), kGold, Look{2, false});
}

void Knife(Canvas& c, const Xf& t, V2 hand, float angDeg, float s) {
    V2 d = Dir(angDeg * kDeg), n{-d.y, d.x};
    V2 g = hand + d * (4 * s);
    Part(c,
         Apply(Poly({g + n * (3.2f * s), g + d * (12 * s) + n * (3.2f * s), g + d * (19 * s),
                     g - n * (2.0f * s)}),
               t),
         kSteel, Look{2, false});
    Part(c, Apply(Capsule(hand - d * (5 * s), hand + d * (2 * s), 2.2f * s), t), Hex(0x3A6FB0),
         Look{2, false});
    Part(c, Apply(Capsule(g - n * (4.5f * s), g + n * (4.5f * s), 2.f * s), t), kGold, Look{2, false});
}
void Eye(Canvas& c, V2 p, float r, float look, int mood, const Xf& t) {
    Part(c, Apply(Circle(p, r), t), kWhite, Look{.line = 2, .shade = false, .lineCol = kInk});
    if (mood == 2) {  // squeezed shut
        Flat(c, Apply(Capsule(p + V2{-r * 0.8f, -r * 0.1f}, p + V2{r * 0.8f, r * 0.1f}, r * 0.28f), t), kInk,
             0);
        return;
    }
    // look is a direction: -1 moves the pupil 0.35 r to the left, 1 to the right, and 0 centres
    // it. Even at full shift the pupil stays within the white.
    V2 pu = p + V2{look * r * 0.35f, r * 0.12f};
    Flat(c, Apply(Circle(pu, r * 0.56f), t), mood == 3 ? Hex(0xD7263D) : kInk, 0);
    Flat(c, Apply(Circle(pu + V2{-r * 0.18f, -r * 0.22f}, r * 0.2f), t), kWhite, 0);
    if (mood == 1)  // angry brow sloping down to the front
        Flat(c,
             Apply(Capsule(p + V2{look * r * 1.05f, -r * 0.55f}, p + V2{-look * r * 0.95f, -r * 1.35f},
                           r * 0.3f),
                   t),
             kInk, 0);
}
// w is the visible share of the face's width: 1 is face on, and values under 0.12 show only the
// edge. That early return also keeps the division by w further down away from zero.
void Coin(Canvas& c, V2 o, float r, float w) {
    if (w < 0.12f) {
        Part(c, Box(o, {3, r}, 3), kCoinEdge, Look{2, false});
        Flat(c, Box(o + V2{-1, 0}, {1, r - 4}, 1), Light(kCoin, 0.4f), 0);
        return;
    }
    // The rim peeks out further as the coin turns: nothing at w = 1, 1.75 px at w = 0.5.
    float th = 3.5f * (1 - w);
    Part(c, Ellipse(o + V2{th, 0}, r * w, r), kCoinEdge, Look{2, false});
    Part(c, Ellipse(o, r * w, r), kCoin);
    c.Fill(Sub(Ellipse(o, r * w * 0.72f, r * 0.72f), Ellipse(o, r * w * 0.72f - 2, r * 0.72f - 2)),
           Dark(kCoin, 0.3f));
    Shape st = Star({0, 0}, r * 0.45f, r * 0.2f, 5, 0, 1);
    // Squeeze the emboss with the face; the distance shrinks by at most w.
    Shape squeezed{[f = st.d, o, w](V2 p) {
                       return f({(p.x - o.x) / w, p.y - o.y}) * w;
                   },
                   {o.x - r, o.y - r, o.x + r, o.y + r}};
    c.Fill(squeezed, Dark(kCoin, 0.25f));
}
Shape Sparkle(V2 o, float r, float thin) {
    return Star(o, r, r * thin, 4, 0, r * 0.05f);
}
void RoundTree(Canvas& c, V2 base, float s, Col leaves) {
    // The trunk's top at 30 s lies inside the crown, which hides it. Joining the three circles
    // first gives the crown one common outline.
    Part(c, Capsule(base, base + V2{0, -30 * s}, 5 * s), Hex(0x8A5A32), Look{2, false});
    Part(c,
         Union({Circle(base + V2{0, -44 * s}, 22 * s), Circle(base + V2{-14 * s, -32 * s}, 15 * s),
                Circle(base + V2{14 * s, -32 * s}, 15 * s)}),
         leaves);
}

}  // namespace sprites
