// The two bosses, facing left: 0 and 1 idle, 2 attack, 3 hurt.
#include <cmath>
#include <string>
#include <vector>

#include "EnemyPainters.h"
#include "Palette.h"
#include "Props.h"

namespace sprites {

namespace {

void Leg(Canvas& c, V2 a, V2 knee, V2 foot, float r, Col col) {
    Part(c, Capsule(a, knee, r), col, Look{2, false});
    Part(c, Capsule(knee, foot, r * 0.9f, r * 0.55f), col, Look{2, false});
}

}  // namespace

// Parts go down from back to front: roots, arms, trunk, crown, face. The hurt pose keeps the idle
// limbs and changes just the eyes and the mouth.
void ForestBoss(Canvas& c, int kind) {  // 0,1 idle; 2 attack; 3 hurt
    Col bark = Hex(0x9A6236), leaves = Hex(0x4CB84A);
    float sw = kind == 1 ? 6.f : 0.f;
    bool atk = kind == 2;
    for (auto [a, b] :
         {std::pair<V2, V2>{{96, 236}, {62, 250}}, {{128, 240}, {128, 252}}, {{160, 236}, {196, 250}}})
        Part(c, Capsule(a, b, 9, 5), Dark(bark, 0.15f), Look{2, false});
    // In the second idle frame the left arm drops by 6 while the right one rises by 6; the attack
    // has raised points of its own.
    V2 tipL = atk ? V2{44, 58} : V2{36, 124 + sw}, tipR = atk ? V2{214, 62} : V2{220, 132 - sw};
    auto arm = [&](V2 from, V2 tip) {
        Part(c, Capsule(from, tip, 13, 6), Dark(bark, 0.08f));
        V2 mid = from + (tip - from) * 0.55f;
        Part(c, Capsule(mid, mid + V2{0, -18}, 4, 2), Dark(bark, 0.08f), Look{2, false});
        Part(c, Union(Circle(tip, 14), Circle(tip + V2{10, -6}, 10)), leaves);
    };
    arm({100, 150}, tipL);
    arm({158, 150}, tipR);
    Part(c, Grow(Poly({{86, 238}, {170, 238}, {160, 112}, {96, 112}}), 10), bark);
    // The middle crack stops at 150 to stay above the mouth, whose top reaches 178 when it opens
    // widest.
    for (float x : {104.f, 150.f, 128.f})
        Flat(c, Capsule({x, 122}, {x + 2, x == 128.f ? 150.f : 226.f}, 1.8f), Dark(bark, 0.35f), 0);
    Shape crown = Union({Circle({128, 72}, 50), Circle({80, 90}, 34), Circle({176, 90}, 34),
                         Circle({102, 42}, 30), Circle({154, 42}, 30)});
    Part(c, Move(crown, {0, sw * 0.4f}), leaves);
    for (V2 p : {V2{98, 60}, V2{140, 40}, V2{166, 80}, V2{120, 94}})
        Flat(c, Circle(p + V2{0, sw * 0.4f}, 8), Light(leaves, 0.25f), 0);
    Col glow = atk ? Hex(0xFF4A3A) : Hex(0xFFD23F);
    for (float x : {104.f, 150.f}) {
        Part(c, Ellipse({x, 152}, 15, 11), Hex(0x3A1F12), Look{2, false});
        if (kind == 3)
            Flat(c, Capsule({x - 9, 152}, {x + 9, 152}, 2.5f), glow, 0);
        else {
            Flat(c, Circle({x - 4, 153}, 6), glow, 0);
            Flat(c, Circle({x - 6, 151}, 2), kWhite, 0);
        }
        // dir mirrors the brow for the right eye, so both inner ends sit 10 lower than the outer
        // ones and give a frown.
        float dir = x < 128 ? 1.f : -1.f;
        Part(c, Capsule({x - 18 * dir, 132}, {x + 10 * dir, 142}, 5), Dark(bark, 0.4f), Look{2, false});
    }
    float mh = atk ? 20.f : (kind == 3 ? 8.f : 12.f);
    Part(c, Ellipse({126, 198}, 26, mh), Hex(0x3A1F12), Look{2, false});
    for (float x : {110.f, 126.f, 142.f})
        Flat(c, Poly({{x - 5, 198 - mh + 1}, {x + 5, 198 - mh + 1}, {x, 198 - mh + 10}}), Hex(0xF4E7C8), 0);
}

// Drawing order sets the depth: legs, tail and the darker far pincer go behind the body, and the
// near pincer comes last, in front of the head.
void DesertBoss(Canvas& c, int kind) {  // 0,1 idle; 2 attack; 3 hurt
    Col shell = Hex(0xE8A13A), dark = Hex(0xC27524), claw = Hex(0xF0B24A);
    bool atk = kind == 2;
    for (int i = 0; i < 3; ++i) {
        float x = 122 + i * 30.f;
        Leg(c, {x, 206}, {x + 22, 196}, {x + 30, 248}, 6, dark);
    }
    // Tail: a chain of segments arching over the back towards the front.
    std::vector<V2> tail =
        atk ? std::vector<V2>{{200, 194}, {224, 160}, {228, 120}, {212, 86}, {180, 64}, {144, 62}, {114, 76}}
            : std::vector<V2>{{200, 194}, {226, 166}, {232, 128}, {220, 92}, {196, 68}, {166, 60}, {144, 70}};
    // Segments from the fourth on shift right by 3, 6, 9 and 12, so the tail sways from a still
    // root. The index is unsigned, so i - 2 must not go below zero.
    if (kind == 1)
        for (size_t i = 3; i < tail.size(); ++i) tail[i] = tail[i] + V2{3.f * (i - 2), 2};
    for (size_t i = 0; i < tail.size(); ++i) {
        float r = 22 - i * 1.4f;
        // The link goes under its own segment, and the next pass covers its other end. Segment
        // radii shrink from 22 to 13.6.
        if (i + 1 < tail.size()) Part(c, Capsule(tail[i], tail[i + 1], r - 5), dark, Look{2, false});
        Part(c, Circle(tail[i], r), i % 2 ? shell : Light(shell, 0.1f));
    }
    V2 tip = tail.back(), dir = tip - tail[tail.size() - 2];
    // The last link gives the sting its direction, scaled to length 1 and then turned. The final
    // two points must differ, or this divides by zero.
    dir = Rot(dir * (1.f / Len(dir)), -50 * kDeg);
    V2 n{-dir.y, dir.x};
    Part(c, Poly({tip + n * 11.f, tip + dir * 42.f + n * 6.f, tip - n * 11.f}), Hex(0x6B2F17));
    Flat(c, Circle(tip + dir * 40.f + n * 6.f, 4.f), Hex(0xB6FF5A), 1.5f);
    auto pincer = [&](V2 shoulder, V2 hand, float open, Col col) {
        Part(c, Capsule(shoulder, hand, 11, 9), col);
        Shape claw0 = Circle(hand + V2{-16, 0}, 24);
        float o = open * kDeg;
        // A wedge with its point 14 left of the hand is cut from the disc, so open is half the
        // gape: 24 gives 48 degrees. Its sides of 60 reach past the disc's edge, which keeps the
        // mouth open.
        Shape cut = Poly({hand + V2{-14, 0}, hand + V2{-14, 0} + Dir(kPi - o) * 60.f,
                          hand + V2{-14, 0} + Dir(kPi + o) * 60.f});
        Part(c, Sub(claw0, cut), col);
    };
    float op = kind == 1 ? 10.f : (atk ? 34.f : 24.f);
    pincer({120, 186}, atk ? V2{86, 118} : V2{78, 150}, op, Dark(claw, 0.12f));
    Part(c, Ellipse({160, 200}, 58, 30), shell);
    // With a radius of 72 about y = 250 the arcs peak at 178, just inside the body's top edge at
    // 170.
    for (float x : {140.f, 166.f, 192.f}) Flat(c, Arc({x, 250}, 72, 3, -100 * kDeg, -80 * kDeg), dark, 0);
    Part(c, Ellipse({100, 200}, 34, 27), Light(shell, 0.06f));
    Part(c, Capsule({70, 212}, {58, 222}, 4, 2), dark, Look{2, false});
    Part(c, Capsule({82, 216}, {72, 228}, 4, 2), dark, Look{2, false});
    if (kind == 3) {
        Eye(c, {86, 184}, 8, -1, 2);
        Eye(c, {106, 182}, 8, -1, 2);
    } else {
        Eye(c, {86, 184}, 8, -1, 1);
        Eye(c, {106, 182}, 8, -1, 1);
    }
    pincer({104, 204}, atk ? V2{56, 150} : V2{48, 196}, op, claw);
}

}  // namespace sprites
