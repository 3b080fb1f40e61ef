// The hero: idle, run, jump, fall, attack, throw, hit and dead poses of one rig.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

// Draws the hero from one jointed figure. AddHero fills a HeroPose for each frame and hands it,
// with a placement, to the painter, which derives hips, shoulders and head from it and paints from
// back to front. The figure's origin is on the ground between the feet, with y negative upward,
// and the placement moves and tilts it as a whole. Poses begin from the defaults or from a copy of
// an earlier pose, so a field left unset keeps that value.
void Eyes(Canvas& c, const Xf& t, V2 a, V2 b, float r, int kind, float look = 0.6f) {
    for (V2 e : {a, b}) {
        if (kind == 0) {
            Flat(c, Apply(Ellipse(e, r * 0.72f, r), t), kInk, 0);
            Flat(c, Apply(Circle(e + V2{look * r * 0.35f, -r * 0.4f}, r * 0.34f), t), kWhite, 0);
        } else if (kind == 1) {  // squeezed shut: > <
            float s = e.x < (a.x + b.x) * 0.5f ? 1.f : -1.f;
            Flat(c, Apply(Capsule(e + V2{-s * r * 0.7f, -r * 0.7f}, e + V2{s * r * 0.6f, 0}, r * 0.28f), t),
                 kInk, 0);
            Flat(c, Apply(Capsule(e + V2{-s * r * 0.7f, r * 0.7f}, e + V2{s * r * 0.6f, 0}, r * 0.28f), t),
                 kInk, 0);
        } else if (kind == 2) {  // knocked out: x x
            Flat(c, Apply(Capsule(e + V2{-r * 0.7f, -r * 0.7f}, e + V2{r * 0.7f, r * 0.7f}, r * 0.26f), t),
                 kInk, 0);
            Flat(c, Apply(Capsule(e + V2{-r * 0.7f, r * 0.7f}, e + V2{r * 0.7f, -r * 0.7f}, r * 0.26f), t),
                 kInk, 0);
        } else {  // angry: open eye under a slanted brow
            Flat(c, Apply(Ellipse(e, r * 0.72f, r), t), kInk, 0);
            Flat(c, Apply(Circle(e + V2{look * r * 0.35f, -r * 0.3f}, r * 0.3f), t), kWhite, 0);
        }
    }
}

struct HeroPose {
    // Positive lifts the whole figure, legs included, because the hips move with it.
    float bob = 0;
    // The knee values shorten the leg from its full 17 instead of bending it.
    float legF = 8, legB = -8, kneeF = 0, kneeB = 0;  // swing in degrees, forward positive
    float armF = 70, armB = 85;                       // arm directions in degrees, 0 = forward
    // Direction of the blade in degrees; the knife uses it too.
    float sword = -52;
    // 0 open, 1 squeezed shut, 2 knocked out, any other value angry.
    int eyes = 0;
    bool swordInHand = true, swordOnBack = false, knife = false, armBehind = false, mouth = false;
    // Shift of the cape's hem; the shoulder corners stay fixed, and the rear hem corner moves 1.25
    // times as far.
    V2 cape{0, 0};
    // Start and end of the sword's trail in degrees, in either order. Equal values draw no trail.
    float swoosh0 = 0, swoosh1 = 0;
    float plume = 0;
};

void Hero(Canvas& c, Xf t, const HeroPose& p) {
    float by = -p.bob;
    // Shapes go through this helper to receive the placement. Calls that bypass it, such as the
    // swords, eyes and trail, must apply t themselves.
    auto P = [&](const Shape& s, Col col, Look k = {}) { Part(c, Apply(s, t), col, k); };
    V2 hipF{3, -24 + by}, hipB{-3, -24 + by};
    V2 shF{5, -43 + by}, shB{-6, -43 + by};
    V2 head{3, -63 + by};

    // Cape first: it hangs behind everything.
    P(Grow(
          Poly(
              {{-9, -49 + by}, {3, -49 + by}, V2{-3, -19 + by} + p.cape, V2{-21, -17 + by} + p.cape * 1.25f}),
          2.f),
      kCape);
    // Painted between the cape and the body, so it lies over the one and behind the other.
    if (p.swordOnBack) Sword(c, t, {-13, -55 + by}, 62, 30);

    // The hand sits 12 from the shoulder along the arm's angle; the default 70 degrees puts it
    // about 4 forward and 11 down. A weapon is drawn before the glove so the fingers close over
    // its grip, and only the front arm carries one.
    auto limb = [&](V2 sh, float ang, Col col, bool front) {
        V2 hand = sh + Dir(ang * kDeg) * 12.f;
        P(Capsule(sh, hand, 4.6f), col, Look{2, false});
        if (front && p.swordInHand) Sword(c, t, hand, p.sword);
        if (front && p.knife) Knife(c, t, hand, p.sword);
        P(Circle(hand, 5.f), kGlove, Look{2, false});
    };
    limb(shB, p.armB, Dark(kTunic, 0.25f), false);

    auto leg = [&](V2 hip, float ang, float knee, Col col) {
        float L = 17.f - knee;
        // Sine gives x and cosine gives y because the angle is measured from straight down. At 40
        // degrees a full leg reaches about 11 forward and 13 down.
        V2 foot = hip + V2{std::sin(ang * kDeg) * L, std::cos(ang * kDeg) * L};
        P(Capsule(hip, foot, 5.5f), col, Look{2, false});
        P(Box(foot + V2{3, 1}, {8, 5}, 4.5f), kBoot);
    };
    leg(hipB, p.legB, p.kneeB, Dark(kPants, 0.2f));
    leg(hipF, p.legF, p.kneeF, kPants);

    P(Box({0, -36 + by}, {13, 12.5f}, 7), kTunic);
    P(Box({0, -27 + by}, {13.5f, 3.f}, 1.5f), kGrip, Look{1.5f, false});
    P(Box({6, -27 + by}, {3.2f, 3.2f}, 1.2f), kGold, Look{1.5f, false});

    if (p.swoosh1 != p.swoosh0) {
        // Sorting the two angles lets a pose give them in the order of the swing.
        float a0 = std::min(p.swoosh0, p.swoosh1) * kDeg, a1 = std::max(p.swoosh0, p.swoosh1) * kDeg;
        c.Fill(Apply(Arc(shF, 37, 15, a0, a1, 0.7f), t), Hex(0xFFFFFF, 0.55f));
        c.Fill(Apply(Arc(shF, 41, 5, a0, a1, 0.6f), t), Hex(0xFFFFFF, 0.85f));
    }
    // A raised arm goes behind the head, so it is drawn before it; otherwise the same arm comes
    // last, over everything. The two tests are opposites, so it is painted once.
    if (p.armBehind) limb(shF, p.armF, kTunic, true);

    P(Circle(head, 19), kSkin);
    P(Capsule(head + V2{0, -21}, head + V2{-18 - p.plume, -25 + p.plume * 0.6f}, 7, 3.5f), kPlume);
    // The cut-out box leaves the front of the face bare. It spans x 2 to 26 and y -3.5 to 15.5
    // from the head's centre, and the eyes and mouth drawn next must fall inside it.
    P(Sub(Circle(head + V2{-1, -2}, 21), Box(head + V2{14, 6}, {12, 9.5f}, 6)), kHelm);
    P(Box(head + V2{-8, -6}, {2.2f, 9}, 2), Light(kHelm, 0.4f), Look{1.5f, false});
    Eyes(c, t, head + V2{9, 3}, head + V2{17, 3}, 3.4f, p.eyes);
    c.Fill(Apply(Circle(head + V2{18, 10}, 2.6f), t), Hex(0xFF7A8A, 0.55f));
    if (p.mouth)
        Flat(c, Apply(Ellipse(head + V2{14, 12}, 2.4f, 2.8f), t), Hex(0x8A2B3A), 1.2f);
    else
        c.Fill(Apply(Arc(head + V2{14, 9}, 3.2f, 1.6f, 30 * kDeg, 150 * kDeg), t), kInk);

    if (!p.armBehind) limb(shF, p.armF, kTunic, true);
}

}  // namespace

void AddHero(SpriteTable& table) {
    const Xf t{{64, 114}};
    // The painter keeps its own copies of pose and placement, so changing a pose after saving does
    // not alter the saved sprite.
    auto save = [&table](const std::string& name, const HeroPose& p, Xf x) {
        table.Add(name, 128, 128, [p, x](Canvas& c) { Hero(c, x, p); });
    };
    HeroPose idle;
    save("hero_idle_0", idle, t);
    HeroPose idle1 = idle;
    idle1.bob = -1.5f;
    idle1.sword = -49;
    idle1.plume = 3;
    idle1.armF = 73;
    save("hero_idle_1", idle1, t);
    table.AddAnim("hero_idle", "hero_idle", 2, 3, true);

    for (int i = 0; i < 6; ++i) {
        // Six even steps of one full cycle; a seventh would equal the first, so the loop closes
        // without a repeated frame.
        float ph = i / 6.f * 2 * kPi, s = std::sin(ph);
        HeroPose r;
        r.legF = 40 * s;
        r.legB = -40 * s;
        // Shortens whichever leg is behind. In frame 1, s is 0.87: the front leg swings to 35
        // degrees at full length and the back leg is 3.5 shorter.
        r.kneeF = std::max(0.f, -s) * 4;
        r.kneeB = std::max(0.f, s) * 4;
        // The body is highest when the legs pass each other and sinks as they spread.
        r.bob = 2.5f * std::fabs(std::cos(ph));
        // The rear arm comes forward together with the front leg, as in a natural stride.
        r.armB = 95 - 45 * s;
        r.armF = 30 + 25 * s;
        r.sword = -38 + 8 * s;
        r.cape = {-12 + 3 * std::cos(ph), -8 + 2 * s};
        r.plume = 5;
        save("hero_run_" + std::to_string(i), r, Xf{{62, 114}, 6 * kDeg});
    }
    table.AddAnim("hero_run", "hero_run", 6, 12, true);

    HeroPose j;
    j.legF = 40, j.kneeF = 7, j.legB = -18, j.kneeB = 2;
    j.armF = -8, j.sword = -38, j.armB = 130;
    j.cape = {2, 6};
    j.plume = -3;
    save("hero_jump", j, t);

    HeroPose f;
    f.legF = 18, f.legB = -14;
    f.armF = -18, f.sword = -45, f.armB = -140;
    f.cape = {-6, -18};
    f.plume = 6;
    f.mouth = true;
    save("hero_fall", f, t);

    // Wind-up with the sword arm behind the head. The next two poses sweep the blade down to -6
    // and then 58 degrees, and their trails end just beside it, at -8 and 52.
    HeroPose a0;
    a0.armF = -140, a0.sword = -165, a0.armBehind = true, a0.armB = 100;
    a0.legF = 14, a0.legB = -18, a0.cape = {-4, -2};
    save("hero_attack_0", a0, t);
    HeroPose a1;
    a1.armF = -4, a1.sword = -6, a1.swoosh0 = -150, a1.swoosh1 = -8, a1.armB = 120;
    a1.legF = 34, a1.legB = -34, a1.bob = -2, a1.cape = {-12, -6}, a1.mouth = true;
    save("hero_attack_1", a1, Xf{{60, 114}, 5 * kDeg});
    HeroPose a2;
    a2.armF = 48, a2.sword = 58, a2.swoosh0 = -70, a2.swoosh1 = 52, a2.armB = 130;
    a2.legF = 28, a2.legB = -28, a2.bob = -2, a2.cape = {-8, -3};
    save("hero_attack_2", a2, Xf{{60, 114}, 3 * kDeg});
    table.AddAnim("hero_attack", "hero_attack", 3, 15, false);

    HeroPose t0;
    t0.swordInHand = false, t0.swordOnBack = true, t0.knife = true;
    t0.armF = -150, t0.sword = -120, t0.armB = 40, t0.legF = 20, t0.legB = -20;
    save("hero_throw_0", t0, t);
    // Starts from the wind-up pose, so the sword stays on the back; clearing the knife leaves the
    // hand empty, as it has just been let go.
    HeroPose t1 = t0;
    t1.knife = false, t1.armF = -2, t1.armB = 130, t1.legF = 30, t1.legB = -30, t1.cape = {-8, -4};
    save("hero_throw_1", t1, Xf{{62, 114}, 4 * kDeg});
    table.AddAnim("hero_throw", "hero_throw", 2, 12, false);

    HeroPose h;
    h.eyes = 1, h.mouth = true, h.armF = -60, h.sword = -20, h.armB = -120, h.legF = 20, h.legB = -22;
    h.cape = {6, -6};
    // The figure tips backward, so its origin moves right of the usual 64 to keep it near the
    // middle of the canvas.
    save("hero_hit", h, Xf{{70, 114}, -12 * kDeg});

    // Falling continues from the hit pose and keeps its legs, cape and open mouth.
    HeroPose d0 = h;
    d0.eyes = 2, d0.armF = -80, d0.sword = 10, d0.armB = -100;
    save("hero_dead_0", d0, Xf{{72, 108}, -24 * kDeg});
    HeroPose d1;
    d1.eyes = 2, d1.swordInHand = false, d1.armF = 150, d1.armB = 30, d1.legF = 10, d1.legB = -6,
    d1.cape = {4, 0};
    // A quarter turn backward lays the hero flat: the head, 63 above the origin when standing,
    // lands near (45, 96).
    save("hero_dead_1", d1, Xf{{108, 99}, -90 * kDeg});
    table.AddAnim("hero_dead", "hero_dead", 2, 4, false);
}

}  // namespace sprites
