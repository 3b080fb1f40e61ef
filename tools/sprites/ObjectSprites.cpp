// Level objects: checkpoints, the goal, traps, doors, platforms, boxes, sign, villager.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

// Paints the things that stand in a level and puts them in the sprite table as rows of name, pixel
// size and painter. AddObjects makes the rows but draws nothing itself: the painter lambdas run
// later, when the table's user hands them a canvas, so they capture loop counters by value. Crate
// and Portal hold drawing that several rows share: Crate serves both breakable boxes, Portal the
// goal frames and the teleport door. Within a painter, later calls cover earlier ones, so parts go
// from back to front.
void Crate(Canvas& c, bool cracked) {
    Col w = Hex(0xD8903E);
    Part(c, Box({32, 32}, {29, 29}, 5), w);
    c.Fill(Sub(Box({32, 32}, {23, 23}, 2), Box({32, 32}, {19, 19}, 1)), Dark(w, 0.35f));
    Part(c, Box({32, 32}, {3.5f, 28}, 1, 45 * kDeg), Dark(w, 0.1f), Look{1.5f, false});
    for (V2 p : {V2{9, 9}, V2{55, 9}, V2{9, 55}, V2{55, 55}}) Flat(c, Circle(p, 2.2f), Hex(0x6B4A2A), 0);
    if (cracked) {
        std::vector<V2> cr = {{30, 4}, {34, 16}, {27, 26}, {36, 36}, {30, 48}, {35, 60}};
        // Six points give five segments. Testing i + 1 against the size keeps the second index
        // inside the list.
        for (size_t i = 0; i + 1 < cr.size(); ++i) Flat(c, Capsule(cr[i], cr[i + 1], 1.8f), Hex(0x3A2414), 0);
        // Both side cracks start at points of the main crack, (27, 26) and (36, 36), so they join
        // it without a gap.
        Flat(c, Capsule({27, 26}, {14, 22}, 1.4f), Hex(0x3A2414), 0);
        Flat(c, Capsule({36, 36}, {50, 42}, 1.4f), Hex(0x3A2414), 0);
        Flat(c, Poly({{52, 3}, {61, 3}, {61, 14}}), Hex(0x3A2414, 0.85f), 0);
    }
}

// Fills an ellipse with a three-armed swirl. phase is in radians, and adding 2 pi gives the same
// picture, which lets a caller split one turn into looping frames.
void Portal(Canvas& c, V2 o, float rx, float ry, float phase, Col a, Col b) {
    c.Draw(Ellipse(o, rx, ry), [=](V2 p) {
        // Dividing by the radii makes r equal 1 on the rim whatever the ellipse's proportions, so
        // the colour formula needs no sizes.
        V2 q{(p.x - o.x) / rx, (p.y - o.y) / ry};
        float r = Len(q), ang = std::atan2(q.y, q.x);
        // The angle's factor must be a whole number: atan2 jumps from pi to -pi on the left side,
        // and 3 times that jump is still full turns, so no seam shows. The r term bends the arms
        // into spirals.
        float sw = 0.5f + 0.5f * std::sin(ang * 3 + r * 9 - phase);
        // The blend between the two colours ends at r = 0.83, just inside the rim. The white
        // streaks weigh at most a quarter and fade out towards r = 1.
        return Mix(Mix(b, a, Clamp(r * 1.2f, 0, 1)), kWhite, sw * 0.25f * (1 - r));
    });
    for (int k = 0; k < 3; ++k) {
        // 2.1 is close to a third of a turn (2.094), which spaces the three arcs almost evenly.
        // They turn with the full phase while the swirl turns by a third of it, yet both repeat
        // after 2 pi.
        float a0 = phase + k * 2.1f;
        c.Fill(Apply(Arc({0, 0}, rx * 0.6f, 3, a0, a0 + 1.3f, 0.8f), Xf{o, 0, 1}), Hex(0xFFFFFF, 0.5f));
    }
}

}  // namespace

void AddObjects(SpriteTable& table) {
    for (int on = 0; on < 2; ++on) {
        // Adds the off row first, then the on row. The pole is common to both, so swapping the
        // sprites changes only the flag and glow.
        table.Add(on ? "checkpoint_on" : "checkpoint_off", 64, 128, [=](Canvas& c) {
            Part(c, Box({22, 120}, {13, 5}, 3), kStone);
            Part(c, Capsule({22, 116}, {22, 18}, 3), Hex(0x8A5A32), Look{2, false});
            Part(c, Circle({22, 16}, 5), kGold);
            if (on) {
                c.Fill(Circle({36, 34}, 24), Hex(0xFFF3A0, 0.25f));
                Part(c, Poly({{25, 22}, {44, 20}, {58, 30}, {44, 38}, {25, 44}}), Hex(0x3FC26B));
                Part(c, Star({38, 31}, 7, 3.2f, 5, 0, 1), Hex(0xFFE15A), Look{1.5f, false});
            } else {
                // The unreached flag is grey and hangs at y 84 to 108, near the foot of the pole;
                // the reached one flies at y 20 to 44.
                Part(c, Poly({{25, 84}, {40, 88}, {46, 100}, {36, 104}, {25, 108}}), Hex(0x9AA5B1));
            }
        });
    }
    for (int f = 0; f < 4; ++f) {
        // Frame 0 is plain "goal", so the still picture and the animation's first frame are one
        // sprite.
        table.Add(f == 0 ? "goal" : "goal_" + std::to_string(f), 128, 192, [=](Canvas& c) {
            Shape arch = Union(Box({64, 122}, {54, 66}, 10), Circle({64, 70}, 54));
            Part(c, arch, kStone);
            for (V2 p :
                 {V2{20, 170}, V2{108, 150}, V2{28, 100}, V2{100, 96}, V2{64, 22}, V2{26, 60}, V2{102, 58}})
                Part(c, Box(p, {8, 5}, 2), Light(kStone, 0.2f), Look{1.5f, false});
            // The opening is 38 px to each side and runs from y 40 to 186. The portal below it in
            // the code reaches 36 px sideways and y 42 to 182, which leaves a thin dark edge
            // around it.
            Flat(c, Union(Box({64, 130}, {38, 56}, 4), Circle({64, 78}, 38)), Hex(0x2A1F3A), 0);
            // Quarter turns: frames 0 to 3 have phases 0, 90, 180 and 270 degrees, so the step
            // from the last back to the first is as large as the others.
            Portal(c, {64, 112}, 36, 70, f * kPi / 2, Hex(0x6A3DE8), Hex(0x53E3FF));
            Part(c, Box({64, 188}, {62, 5}, 3), Dark(kStone, 0.1f));
            Part(c, Star({64, 26}, 12, 5.5f, 5, 0, 1.5f), Hex(0xFFD93D));
        });
    }
    // The frames are listed by hand because the prefix form of AddAnim would ask for "goal_0", a
    // name that is not added here. Four frames at 8 per second make a half-second loop.
    table.AddAnim({"goal_swirl", {"goal", "goal_1", "goal_2", "goal_3"}, 8, true});
    table.Add("spikes", 64, 64, [=](Canvas& c) {
        Part(c, Box({32, 58}, {32, 6}, 2), Hex(0x5D6678));
        for (int i = 0; i < 3; ++i) {
            // Centres fall at 11, 32 and 53. With 8 px to each side and 1.5 px of growth the row
            // spans 1.5 to 62.5, inside the 64 px tile.
            float x = 11 + i * 21.f;
            Part(c, Grow(Poly({{x - 8, 53}, {x + 8, 53}, {x, 20}}), 1.5f), Hex(0xD3DBE6));
            Flat(c, Poly({{x, 22}, {x + 7, 52}, {x + 1, 52}}), Hex(0xA9B4C4), 0);
        }
    });
    table.Add("falling_stone", 64, 64, [=](Canvas& c) {
        // Growing the polygon by 3 rounds its corners and widens it to x 5 to 60.
        Part(c, Grow(Poly({{10, 22}, {24, 8}, {44, 7}, {56, 20}, {57, 44}, {44, 56}, {20, 56}, {8, 42}}), 3),
             Hex(0x8F96A3));
        // The three cracks share the point (32, 30), so they read as one fork.
        for (auto [a, b] :
             {std::pair<V2, V2>{{24, 20}, {32, 30}}, {{32, 30}, {28, 40}}, {{32, 30}, {44, 34}}})
            Flat(c, Capsule(a, b, 1.4f), Hex(0x4F5563), 0);
        Flat(c, Circle({44, 46}, 3), Dark(Hex(0x8F96A3), 0.2f), 0);
    });
    for (int kind = 0; kind < 3; ++kind) {  // closed, open, teleport
        table.Add(kind == 0   ? "door_closed"
                  : kind == 1 ? "door_open"
                              : "teleport_door",
                  96, 128, [=](Canvas& c) {
                      Col frame = kind == 2 ? Hex(0x8C6BD6) : kStone;
                      Shape outer = Union(Box({48, 84}, {42, 42}, 4), Circle({48, 46}, 42));
                      Shape inner = Union(Box({48, 88}, {30, 38}, 2), Circle({48, 50}, 30));
                      Part(c, outer, frame);
                      // All three kinds get this dark opening first. It stays visible above the
                      // teleport door's portal, whose top is at y 46 while the arch reaches y 20.
                      Flat(c, inner, Hex(0x241A33), 2);
                      if (kind == 0) {
                          Part(c, inner, Hex(0xA8682E), Look{2, true});
                          // The board lines are cut to the arch by Inter; the boxes themselves run
                          // from y 20 to 140, past the canvas.
                          for (float x : {33.f, 48.f, 63.f})
                              Flat(c, Inter(inner, Box({x, 80}, {1.2f, 60})), Dark(Hex(0xA8682E), 0.4f), 0);
                          // Shrinking the arch by 1 px before the cut stops the iron bands just
                          // short of the frame.
                          for (float y : {56.f, 104.f})
                              Part(c, Inter(Grow(inner, -1), Box({48, y}, {40, 4})), Hex(0x5D6678),
                                   Look{1.5f, false});
                          Part(c, Circle({66, 84}, 4), kGold, Look{1.5f, false});
                      } else if (kind == 1) {
                          // 20 and 126 are the top and bottom of the opening, so the gradient
                          // spans exactly its height.
                          c.FillV(inner, Hex(0x3A2C55), Hex(0x120C1C), 20, 126);
                          // The leaf's hinge side follows the opening's left edge at x 18, and its
                          // far side is shorter (y 30 to 118 against 22 to 126), which makes it
                          // look swung open.
                          Part(c, Poly({{18, 126}, {30, 118}, {30, 30}, {18, 22}}), Hex(0xA8682E));
                          c.Fill(Box({48, 124}, {30, 3}), Hex(0xFFE9A0, 0.5f));
                      } else {
                          Portal(c, {48, 86}, 29, 40, 0.6f, Hex(0xC04DFF), Hex(0xFFD1F7));
                          for (V2 p : {V2{12, 90}, V2{84, 90}, V2{48, 9}})
                              Part(c, Star(p, 6, 2.5f, 4, 0, 0.5f), Hex(0xFFE15A), Look{1.5f, false});
                      }
                  });
    }
    table.Add("vanishing_box", 64, 64, [=](Canvas& c) {
        Part(c, Box({32, 32}, {28, 28}, 6), Hex(0x8FE3FF, 0.85f), Look{2, true, -1, -1, Hex(0x2D7FB0)});
        for (int i = 0; i < 8; ++i) {
            // t walks round a 36 px square in half steps: its whole part picks the side, the rest
            // the place along it. For i = 3, t is 1.5, which gives (50, 32), the middle of the
            // right side. The eight dots land on corners and side middles.
            float t = i / 8.f * 4;
            V2 a = t < 1   ? V2{14 + t * 36, 14}
                   : t < 2 ? V2{50, 14 + (t - 1) * 36}
                   : t < 3 ? V2{50 - (t - 2) * 36, 50}
                           : V2{14, 50 - (t - 3) * 36};
            Flat(c, Circle(a, 2.2f), Hex(0xFFFFFF, 0.9f), 0);
        }
        Flat(c, Poly({{20, 44}, {40, 18}, {46, 18}, {26, 44}}), Hex(0xFFFFFF, 0.45f), 0);
    });
    table.Add("moving_platform", 192, 32, [=](Canvas& c) {
        Part(c, Box({96, 16}, {93, 13}, 7), kWood);
        for (float x : {48.f, 96.f, 144.f}) Flat(c, Box({x, 16}, {1, 10}), Dark(kWood, 0.4f), 0);
        // The end caps cover x 3 to 21 and 171 to 189, flush with the ends of the plank.
        for (float x : {12.f, 180.f}) {
            Part(c, Box({x, 16}, {9, 13}, 5), Hex(0x7B8FA8), Look{2, false});
            Flat(c, Circle({x, 16}, 2.5f), Hex(0xDDE6F0), 1);
        }
    });
    for (int k = 0; k < 2; ++k) {
        // One painter for both names keeps the whole and the cracked box aligned, so a swap shows
        // only the added cracks.
        table.Add(k ? "breakable_box_cracked" : "breakable_box", 64, 64,
                  [=](Canvas& c) { Crate(c, k == 1); });
    }
    table.Add("sign", 64, 64, [=](Canvas& c) {
        Part(c, Box({32, 50}, {4, 13}, 2), Hex(0x8A5A32), Look{2, false});
        Part(c, Box({32, 24}, {28, 17}, 5), kWood);
        // The last line stops at x 36 like the end of a paragraph. The exact float comparison
        // works because y comes from the same literal.
        for (float y : {17.f, 24.f, 31.f})
            Flat(c, Capsule({14, y}, {y == 31.f ? 36.f : 50.f, y}, 1.6f), Hex(0x6B3E1F), 0);
    });
    {
        // Villager facing left, hero-sized.
        table.Add("npc", 96, 128, [=](Canvas& c) {
            Col robe = Hex(0x6FBF4A), hat = Hex(0x9C5B2E);
            Part(c, Capsule({58, 96}, {66, 118}, 4), Hex(0x8A5A32), Look{2, false});
            Part(c, Grow(Poly({{36, 70}, {60, 70}, {66, 118}, {30, 118}}), 3), robe);
            // At this height the grown robe spans about x 30 to 66, so the belt at 31 to 65 stays
            // inside it.
            Part(c, Box({48, 92}, {17, 3}, 1.5f), kGrip, Look{1.5f, false});
            Part(c, Box({38, 120}, {7, 4}, 3.5f), kBoot);
            Part(c, Box({56, 120}, {7, 4}, 3.5f), kBoot);
            Part(c, Circle({46, 52}, 18), kSkin);
            Part(c, Smooth(Ellipse({40, 66}, 12, 9), Circle({38, 58}, 6), 6), Hex(0xF4F4F4));
            // Both eyes use Eye's default look of -1, which shifts the pupils left, the way the
            // villager faces.
            Eye(c, {34, 48}, 3.5f);
            Eye(c, {44, 48}, 3.5f);
            Part(c, Ellipse({37, 55}, 4, 3), Hex(0xFFB38A), Look{1.5f, false});
            Part(c, Ellipse({48, 38}, 26, 6), hat);
            Part(c, Box({48, 28}, {14, 12}, 5), hat);
            Part(c, Box({48, 35}, {14.5f, 2.5f}, 1), Hex(0xE8413C), Look{1.5f, false});
            // Drawn after the robe in the same colour, so only its outline sets the arm apart. The
            // hand then covers the arm's end.
            Part(c, Capsule({34, 78}, {26, 90}, 4), robe, Look{2, false});
            Part(c, Circle({26, 91}, 4.5f), kSkin, Look{1.5f, false});
        });
    }
}

}  // namespace sprites
