// Pickups: coins, stars, the sword, knives, magnet, shield, slow time, heart.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

// Draws the items a player collects, plus the aura of the shield, and adds them to the sprite
// table. The helpers above AddPickups build the larger motifs around a centre; those with a scale
// work in local units and map each point through a small lambda P. Bubble is painted before a
// weapon so that the weapon sits on top of it. The coin frames and the "coin_spin" animation
// depend on each other by name and count.
void Bubble(Canvas& c, V2 o, float r, Col tint) {
    c.Fill(Circle(o, r), Alpha(tint, 0.35f));
    c.Fill(Ring(o, r - 1, 2.5f), Hex(0xFFFFFF, 0.9f));
    c.Fill(Arc(o, r - 5, 3, -150 * kDeg, -110 * kDeg), Hex(0xFFFFFF, 0.8f));
}

void Hourglass(Canvas& c, V2 o, float s) {
    // P scales and shifts points only. Lengths such as half sizes and corner radii must be
    // multiplied by s separately.
    auto P = [&](V2 p) { return o + p * s; };
    Part(c, Poly({P({-11, -14}), P({11, -14}), P({2, 0}), P({11, 14}), P({-11, 14}), P({-2, 0})}),
         Hex(0xCFF3FF, 0.9f), Look{2, false, -1, -1, Hex(0x3C6E91)});
    Flat(c, Poly({P({-6, -7}), P({6, -7}), P({0, -1})}), Hex(0xFFB13B), 0);
    Flat(c, Poly({P({0, 4}), P({8, 12}), P({-8, 12})}), Hex(0xFFB13B), 0);
    Part(c, Box(P({0, -16}), {14 * s, 3.5f * s}, 2 * s), Hex(0xA8682E));
    Part(c, Box(P({0, 16}), {14 * s, 3.5f * s}, 2 * s), Hex(0xA8682E));
}

Shape ShieldShape(V2 o, float s) {
    auto P = [&](V2 p) { return o + p * s; };
    // The blend width scales with s too, so the shoulders keep their shape at other sizes.
    return Smooth(Box(P({0, -7}), {15 * s, 9 * s}, 5 * s), Poly({P({-15, -4}), P({15, -4}), P({0, 19})}),
                  6 * s);
}

Shape Magnet(V2 o, float s) {
    auto P = [&](V2 p) { return o + p * s; };
    // The inner box reaches up to -24, beyond the outer top at -16, so the cut opens the U
    // upwards.
    return Sub(Union(Circle(P({0, 4}), 16 * s), Box(P({0, -6}), {16 * s, 10 * s})),
               Union(Circle(P({0, 4}), 7 * s), Box(P({0, -10}), {7 * s, 14 * s})));
}

}  // namespace

void AddPickups(SpriteTable& table) {
    for (int i = 0; i < 6; ++i) {
        table.Add("coin_" + std::to_string(i), 40, 40, [=](Canvas& c) {
            // The width runs 1, 0.87, 0.5, 0, 0.5, 0.87: half a turn in steps of 30 degrees. Both
            // faces look alike, so the loop passes for a whole spin. Frame 3 is practically zero
            // and takes Coin's edge-on branch.
            Coin(c, {20, 20}, 17, std::fabs(std::cos(i * kPi / 6)));
        });
    }
    // Six must match the loop above, since the frame names coin_0 to coin_5 are built from it.
    table.AddAnim("coin_spin", "coin", 6, 10, true);
    table.Add("star", 48, 48, [=](Canvas& c) {
        Part(c, Star({24, 26}, 22, 10.5f, 5, 0, 3), Hex(0xFFD93D));
        Flat(c, Ellipse({20, 26}, 2, 3), kInk, 0);
        Flat(c, Ellipse({28, 26}, 2, 3), kInk, 0);
    });
    table.Add("sword_pickup", 48, 48, [=](Canvas& c) {
        Bubble(c, {24, 24}, 22, Hex(0x7FD4FF));
        Sword(c, Xf{}, {14, 34}, -45, 22);
    });
    table.Add("knife_pickup", 48, 48, [=](Canvas& c) {
        Bubble(c, {24, 24}, 22, Hex(0xFFB36B));
        // A fan of three: angles -85, -60 and -35 degrees, with hands at x 12, 16 and 20.
        for (int k = -1; k <= 1; ++k) Knife(c, Xf{}, V2{16.f + k * 4, 33}, -60 + k * 25.f, 1.1f);
    });
    table.Add("magnet", 48, 48, [=](Canvas& c) {
        Part(c, Magnet({24, 24}, 1), Hex(0xE8413C));
        // The legs span x 8 to 17 and 31 to 40, exactly the width of these steel tips.
        Part(c, Box({12.5f, 9}, {4.5f, 4}, 1.5f), kSteel, Look{2, false});
        Part(c, Box({35.5f, 9}, {4.5f, 4}, 1.5f), kSteel, Look{2, false});
    });
    table.Add("shield", 48, 48, [=](Canvas& c) {
        // The gold copy is 2.5 px larger and painted first, so it is left showing as a rim.
        Part(c, Grow(ShieldShape({24, 22}, 1), 2.5f), kGold, Look{2, false});
        Part(c, ShieldShape({24, 22}, 1), Hex(0x3D7BE0));
        Flat(c, Box({24, 20}, {2.5f, 10}, 1), kWhite, 0);
        Flat(c, Box({24, 17}, {8, 2.5f}, 1), kWhite, 0);
    });
    // At this scale the end caps reach 19.5 * 1.15 = 22.4 px from the centre, within the 24
    // available.
    table.Add("slow_time", 48, 48, [=](Canvas& c) { Hourglass(c, {24, 24}, 1.15f); });
    table.Add("heart", 40, 40, [=](Canvas& c) { Part(c, Heart({20, 19}, 14), Hex(0xFF4D6A)); });
    table.Add("shield_aura", 128, 128, [=](Canvas& c) {
        c.Fill(Circle({64, 64}, 60), Hex(0x7FD4FF, 0.22f));
        c.Fill(Ring({64, 64}, 59, 3), Hex(0xBFEAFF, 0.85f));
        c.Fill(Arc({64, 64}, 50, 5, -150 * kDeg, -105 * kDeg), Hex(0xFFFFFF, 0.7f));
    });
}

}  // namespace sprites
