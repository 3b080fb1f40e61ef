// Touch buttons, dialog parts, stars, icons, the world map and the logo.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"
#include "UiPainters.h"

namespace sprites {

namespace {

// Painted from back to front: a dark base showing below, the face, a darker strip along the face's
// bottom, and a pale gloss on its upper half. The corner radius is half the height, but at most
// 30.
void Button(Canvas& c, V2 o, V2 half, Col col) {
    float r = std::min(half.y, 30.f);
    Shape body = Box(o, half, r);
    c.Fill(Move(Grow(body, 2), {0, 7}), Dark(col, 0.55f));
    Part(c, Move(body, {0, -1}), col, Look{2.5f, false});
    // Taking away the same shape moved up 7 px leaves just the strip along the lower edge.
    c.Fill(Sub(body, Move(body, {0, -7})), Dark(col, 0.2f));
    c.Fill(Box(o + V2{0, -half.y * 0.45f}, {half.x - r * 0.5f, half.y * 0.35f}, half.y * 0.3f),
           Hex(0xFFFFFF, 0.28f));
}

void StarSlot(Canvas& c, float size, bool full) {
    // All measures follow from size, so both star sizes share one drawing; the first Look value is
    // 2 at size 56 and 5 at size 140.
    float r = size * 0.46f;
    V2 o{size / 2, size / 2 + size * 0.03f};
    Shape st = Star(o, r, r * 0.48f, 5, 0, size * 0.06f);
    if (full) {
        Part(c, st, Hex(0xFFD93D), Look{std::max(2.f, size / 28), true, -1, -1, Hex(0xB5651D)});
        c.Fill(Sparkle(o + V2{-r * 0.35f, -r * 0.3f}, r * 0.22f, 0.3f), Hex(0xFFFFFF, 0.9f));
    } else {
        Part(c, st, Hex(0x5A5475), Look{std::max(2.f, size / 28), false, -1, -1, Hex(0x2A2440)});
        // Subtracting the star moved down leaves its upper rims, whose shade makes the empty slot
        // look sunken.
        c.Fill(Sub(st, Move(st, {0, size * 0.06f})), Hex(0x2A2440, 0.6f));
    }
}

void Logo(Canvas& c) {
    // Letters H, I (a sword), L, T from thick strokes.
    const float h = 150, sw = 19, top = 50, bot = top + h;
    Col line = Hex(0x5A2D0C);
    std::vector<Shape> strokes;
    // sw is the capsule's radius, so a stroke is 38 px wide and reaches 19 px beyond its end
    // points.
    auto seg = [&](V2 a, V2 b) { strokes.push_back(Capsule(a, b, sw)); };
    float x = 80;
    seg({x, top}, {x, bot});
    seg({x + 90, top}, {x + 90, bot});
    seg({x, top + h * 0.5f}, {x + 90, top + h * 0.5f});
    x = 420;
    seg({x, top}, {x, bot});
    seg({x, bot}, {x + 80, bot});
    x = 530;
    seg({x, top}, {x + 100, top});
    seg({x + 50, top}, {x + 50, bot});
    // Joined into one shape first, so that the shadow, border and highlight follow the whole
    // letter and show no seams where strokes meet.
    Shape letters = Union(strokes);
    c.Fill(Move(Grow(letters, 10), {0, 10}), Hex(0x2A1405, 0.45f));
    Part(c, Grow(letters, 8), line, Look{0, false});
    // The gradient spans y 31 to 219, which takes in the round ends of the strokes.
    c.FillV(letters, Hex(0xFFE97A), Hex(0xFFA928), top - sw, bot + sw);
    c.Fill(Sub(letters, Move(letters, {0, 10})), Hex(0xFFFFFF, 0.45f));
    // The I is a sword standing point down.
    Xf t{{300, 120}, 0, 1.f};
    // Coordinates are relative to the sword's origin at (300, 120), in the gap between H and L:
    // the blade runs from y 80 to its tip at 212.
    Shape blade = Poly({{-16, -40}, {16, -40}, {16, 62}, {0, 92}, {-16, 62}});
    Part(c, Apply(Grow(blade, 6), t), line, Look{0, false});
    Part(c, Apply(blade, t), kSteel, Look{0, false});
    Flat(c, Apply(Poly({{0, -40}, {16, -40}, {16, 62}, {0, 92}}), t), Hex(0xB9C7D8), 0);
    Flat(c, Apply(Capsule({0, -34}, {0, 70}, 3), t), kWhite, 0);
    // The guard is painted after the blade to cover its square upper end, and the grip and pommel
    // follow above it.
    Part(c, Apply(Capsule({-48, -46}, {48, -46}, 11), t), kGold, Look{6, true, -1, -1, line});
    Part(c, Apply(Capsule({0, -60}, {0, -92}, 11), t), kGrip, Look{6, false, -1, -1, line});
    Part(c, Apply(Circle({0, -100}, 14), t), kGold, Look{6, true, -1, -1, line});
    c.Fill(Sparkle({342, 52}, 22, 0.2f), kWhite);
}

}  // namespace

void AddUi(SpriteTable& table) {
    const std::vector<std::pair<std::string, std::string>> touch = {
        {"btn_left", "left"},    {"btn_right", "right"}, {"btn_jump", "jump"},
        {"btn_attack", "sword"}, {"btn_knife", "knife"}, {"btn_pause", "pause"}};
    for (auto& [name, icon] : touch) {
        // The table runs its painters after AddUi has returned, so they copy what they use from
        // the loops and locals here.
        table.Add(name, 120, 120, [=](Canvas& c) {
            c.Fill(Circle({60, 60}, 56), Hex(0xFFFFFF, 0.28f));
            c.Fill(Ring({60, 60}, 55, 5), Hex(0xFFFFFF, 0.8f));
            c.Fill(Ring({60, 60}, 58.5f, 2), Hex(0x2A2440, 0.35f));
            if (icon == "knife") {
                Knife(c, Xf{{60, 60}, -45 * kDeg, 2.6f}, {-9, 0}, 0, 1);
            } else if (icon == "sword") {
                // The anchor lies 19.2 px left of and below the button's centre, so it sits on the
                // diagonal that the -45 degree angle follows.
                Sword(c, Xf{{40.8f, 79.2f}, 0, 1.7f}, {0, 0}, -45, 34);
            } else {
                Icon(c, icon, {60, 60}, 1.35f);
            }
        });
    }
    for (auto [name, col] : {std::pair<const char*, uint32_t>{"btn_generic", 0x5BD13A},
                             {"btn_red", 0xFF5A4E},
                             {"btn_blue", 0x3FA2FF},
                             {"btn_yellow", 0xFFC83D}}) {
        // The centre is at y 42, not 45, to make room for the base: 42 + 38 + 2 + 7 = 89, just
        // inside the 90 px image.
        table.Add(name, 300, 90, [=](Canvas& c) { Button(c, {150, 42}, {145, 38}, Hex(col)); });
    }
    // Draws the tails, then the dark folds, then the front band over both. hw and hh are half
    // sizes of the band alone; the tails' tips reach hw + 40 from the centre, so an image must be
    // wider than the band: at centre 260 and hw 196 they end at x 24 and 496.
    auto ribbon = [](Canvas& c, V2 o, float hw, float hh) {
        Col red = Hex(0xE8413C);
        // The sign mirrors one set of points to make the left and right sides.
        for (float sgn : {-1.f, 1.f}) {
            V2 e = o + V2{sgn * (hw + 10), hh * 0.35f};
            Part(c,
                 Poly({e + V2{-sgn * 40, -hh * 0.8f}, e + V2{sgn * 30, -hh * 0.8f}, e + V2{sgn * 12, 0},
                       e + V2{sgn * 30, hh * 0.8f}, e + V2{-sgn * 40, hh * 0.8f}}),
                 Dark(red, 0.25f), Look{3, false});
            Flat(c,
                 Poly({o + V2{sgn * hw, hh}, o + V2{sgn * (hw - 24), hh}, o + V2{sgn * (hw - 4), hh + 14}}),
                 Dark(red, 0.6f), 0);
        }
        Part(c, Box(o, {hw, hh}, 8), red, Look{3, true});
    };
    table.Add("panel", 600, 420, [=](Canvas& c) {
        Shape outer = Box({300, 232}, {288, 178}, 40);
        c.Fill(Move(outer, {0, 8}), Hex(0x000000, 0.25f));
        Part(c, outer, Hex(0xFFB13B), Look{4, false, -1, -1, Hex(0x6B3E1F)});
        Part(c, Box({300, 236}, {266, 156}, 28), Hex(0xFFF4DC), Look{3, false, -1, -1, Hex(0xC98B4A)});
        // Comes last so that the band, from y 16 to 84, lies across the frame's top edge at y 54.
        ribbon(c, {300, 50}, 200, 34);
    });
    table.Add("ribbon", 520, 110, [=](Canvas& c) { ribbon(c, {260, 48}, 196, 36); });
    for (auto [size, prefix] : {std::pair<int, const char*>{56, "star_slot"}, {140, "star_big"}})
        for (int full = 0; full < 2; ++full) {
            table.Add(std::string(prefix) + (full ? "_full" : "_empty"), size, size,
                      [=](Canvas& c) { StarSlot(c, float(size), full == 1); });
        }
    for (const char* k : {"coin", "sword", "heart", "video", "lock", "home", "replay", "next", "play",
                          "music", "sound", "close", "music_off", "sound_off", "star", "pause", "people"}) {
        // The painter copies only the pointer k, which stays valid because it points to a string
        // literal.
        table.Add(std::string("icon_") + k, 64, 64, [=](Canvas& c) { Icon(c, k, {32, 32}, 1); });
    }
    for (int locked = 0; locked < 2; ++locked) {
        table.Add(locked ? "map_icon_locked" : "map_icon", 110, 110, [=](Canvas& c) {
            Col col = locked ? Hex(0x9AA5B1) : Hex(0xFFB13B);
            // The shadow sits 5 px lower than the disc and ends exactly at the image's bottom
            // edge, 60 + 50 = 110.
            c.Fill(Circle({55, 60}, 50), Hex(0x000000, 0.25f));
            Part(c, Circle({55, 55}, 50), kWhite, Look{2.5f, false, -1, -1, Hex(0x2A2440)});
            Part(c, Circle({55, 55}, 42), col, Look{2, true});
            c.Fill(Ring({55, 55}, 36, 2.5f), Alpha(Light(col, 0.4f), 0.8f));
            if (locked) Icon(c, "lock", {55, 55}, 1.15f);
        });
    }
    table.Add("map_highlight", 150, 150, [=](Canvas& c) {
        // The wider dark ring goes first, so it stays visible as a border on both sides of the
        // yellow one.
        c.Fill(Ring({75, 75}, 66, 14), Hex(0x2A2440, 0.55f));
        c.Fill(Ring({75, 75}, 66, 9), Hex(0xFFF27A));
        c.Fill(Ring({75, 75}, 70, 2.5f), Alpha(kWhite, 0.8f));
    });
    // Level numbers on the map's icons, drawn as strokes: the world has no text.
    for (int d = 0; d < 10; ++d) {
        table.Add("map_digit_" + std::to_string(d), 40, 56, [=](Canvas& c) {
            const float w = 7.5f, r = w / 2;
            auto line = [&](V2 a, V2 b) { return Capsule(a, b, r); };
            // An outline with the same stroke width as the lines: the 0 is an ellipse of radii
            // 13.75 and 22.75 with one of 6.25 and 15.25 cut out.
            auto ring = [&](V2 m, float rx, float ry) {
                return Sub(Ellipse(m, rx + r, ry + r), Ellipse(m, rx - r, ry - r));
            };
            // Angles are in degrees with y pointing down, so 0 is right, 90 is down and -90 is up.
            auto arc = [&](V2 m, float rad, float a0, float a1) {
                return Arc(m, rad, w, a0 * kDeg, a1 * kDeg);
            };
            std::vector<Shape> s;
            switch (d) {
                case 0:
                    s = {ring({20, 28}, 10, 19)};
                    break;
                case 1:
                    s = {line({21, 9}, {21, 47}), line({21, 9}, {13, 16}), line({13, 47}, {29, 47})};
                    break;
                case 2:
                    // The arc goes from the left over the top to 30 degrees, which ends at (20 +
                    // 8.7, 19 + 5) = (28.7, 24), where the diagonal starts. Move one and the other
                    // has to follow.
                    s = {arc({20, 19}, 10, -180, 30), line({28.7f, 24}, {10, 47}), line({10, 47}, {30, 47})};
                    break;
                case 3:
                    // The upper arc ends at (19, 28) and the lower one begins at (19, 27.5), so
                    // they meet in the middle.
                    s = {arc({19, 18.5f}, 9.5f, -160, 90), arc({19, 37.5f}, 10, -90, 160)};
                    break;
                case 4:
                    s = {line({26, 9}, {9, 35}), line({9, 35}, {31, 35}), line({26, 22}, {26, 47})};
                    break;
                case 5:
                    s = {line({29, 9}, {13, 9}), line({13, 9}, {12, 26}), arc({19, 36}, 11, -130, 150)};
                    break;
                case 6:
                    s = {ring({20, 36}, 10, 11), line({10.5f, 35}, {23, 9})};
                    break;
                case 7:
                    s = {line({10, 9}, {30, 9}), line({30, 9}, {16, 47})};
                    break;
                case 8:
                    s = {ring({20, 18}, 8.5f, 8.5f), ring({20, 37.5f}, 10, 10)};
                    break;
                case 9:
                    s = {ring({20, 20}, 10, 11), line({29.5f, 21}, {17, 47})};
                    break;
            }
            // One shape for all strokes, so that the dark border runs around the digit and not
            // across its joints.
            Shape glyph = Union(s);
            c.Fill(Move(Grow(glyph, 3.f), {0, 1.5f}), Hex(0x2A2440, 0.5f));
            c.Fill(Grow(glyph, 2.5f), Hex(0x2A2440));
            c.Fill(glyph, kWhite);
        });
    }
    // Painted from back to front: ground, sea, river, plants, mountains, path, bridge. Positions
    // are in image pixels, and several later steps depend on the river's line near x 700 and on
    // the path's curve.
    table.Add(
        "map_bg", 2560, 720,
        [=](Canvas& c) {
            c.wrapY = false;
            c.Draw(Box({1280, 360}, {1284, 364}), [](V2 p) {
                // Grass turns to sand between x 1100 and 1460, half of each at 1280.
                float t = Clamp((p.x - 1100) / 360, 0, 1);
                return Mix(Hex(0x7CD35A), Hex(0xF0C878), t);
            });
            Shape sea{[](V2 p) { return p.y - 46 - 12 * std::sin(p.x / 90); }, {0, 0, 2560, 80}};
            Part(c, sea, Hex(0x5BB8F0), Look{3, false, -1, -1, Hex(0x2F7FB0)});
            // The centre line swings 60 px around x 700 and the river is 52 px wide, so it stays
            // within x 614 to 786. The bounds must keep containing that range if the swing or
            // width grows.
            Shape river{[](V2 p) { return std::fabs(p.x - (700 + 60 * std::sin(p.y / 80))) - 26; },
                        {560, 0, 840, 720}};
            Part(c, river, Hex(0x5BB8F0), Look{3, false, -1, -1, Hex(0x2F7FB0)});
            // A fixed seed gives the same map each run.
            Rng rng(21);
            for (int i = 0; i < 26; ++i) {
                float x = rng.R(40, 2520), y = rng.R(90, 700);
                // The same curve as pathY below; change both together or plants will stand on the
                // path.
                float py = 400 + 170 * std::sin(x / 2560 * 2 * kPi * 2.5f);
                // Makes up to 26 attempts and drops those too near the path or river. A tree draws
                // one more random number than a dropped spot or a cactus, so altering these limits
                // can also move the plants that come after.
                if (std::fabs(y - py) < 90 || std::fabs(x - 700) < 110) continue;
                if (x < 1250)
                    RoundTree(c, {x, y}, rng.R(0.9f, 1.3f), Hex(0x3FA845));
                else {
                    Col g = Hex(0x6FB85A);
                    Part(c, Capsule({x, y}, {x, y - 50}, 9), g);
                    Part(c, Capsule({x, y - 25}, {x - 18, y - 25}, 6), g, Look{2, false});
                    Part(c, Capsule({x - 18, y - 25}, {x - 18, y - 42}, 6), g, Look{2, false});
                }
            }
            for (auto [x, y, s] :
                 {std::array<float, 3>{300, 150, 1}, {420, 130, 1.3f}, {1700, 140, 1.2f}, {2200, 150, 1}}) {
                // Mountains on the grass side are grey with a strong white cap, those on the sand
                // side are tan with a faint one.
                Col m = x < 1250 ? Hex(0x8E9AAE) : Hex(0xD98E4A);
                Part(c, Grow(Poly({{x - 90 * s, y + 60 * s}, {x, y - 60 * s}, {x + 90 * s, y + 60 * s}}), 6),
                     m);
                Flat(c, Grow(Poly({{x - 26 * s, y - 22 * s}, {x, y - 56 * s}, {x + 26 * s, y - 22 * s}}), 4),
                     Hex(0xFFFFFF, x < 1250 ? 0.9f : 0.3f), 0);
            }
            // Two and a half waves across the map, between y 230 and 570; x 256, for example,
            // gives 570.
            auto pathY = [](float x) { return 400 + 170 * std::sin(x / 2560 * 2 * kPi * 2.5f); };
            // Each piece is 9 px long horizontally for a step of 8, and the overlap with the round
            // ends makes the path look unbroken.
            for (float x = 0; x < 2560; x += 8)
                Part(c, Capsule({x, pathY(x)}, {x + 9, pathY(x + 9)}, 22), Hex(0xF2DDA8), Look{0, false});
            for (float x = 10; x < 2560; x += 34)
                Flat(c, Capsule({x, pathY(x)}, {x + 14, pathY(x + 14)}, 4), kWhite, 0);
            {
                // The bridge is tilted to the path's slope at x 700, taken from points 1 px to
                // either side. There the path is at y 245 and the river's centre at about x 705,
                // so the 140 px deck covers both banks.
                float bx = 700, ang = std::atan2(pathY(bx + 1) - pathY(bx - 1), 2.f);
                Xf bt{{bx, pathY(bx)}, ang};
                Part(c, Apply(Box({0, 0}, {70, 30}, 6), bt), Hex(0xA8682E), Look{3, false});
                // Plank lines are placed in the deck's own coordinates, so they turn with it.
                for (float x = -60; x <= 60; x += 15)
                    Flat(c, Apply(Box({x, 0}, {1.2f, 28}), bt), Hex(0x6B3E1F), 0);
            }
        },
        true);
    table.Add("logo", 720, 270, [=](Canvas& c) { Logo(c); });
    table.Add("toast_bg", 520, 80, [=](Canvas& c) {
        // The radius equals half the height, which makes the ends fully round.
        Part(c, Box({260, 40}, {254, 34}, 34), Hex(0x26213A, 0.85f),
             Look{2, false, -1, -1, Hex(0xFFFFFF, 0.5f)});
    });
    table.Add("progress_bar_bg", 400, 40, [=](Canvas& c) {
        Part(c, Box({200, 20}, {196, 16}, 16), Hex(0x3A3352), Look{2, false, -1, -1, Hex(0x1A1528)});
        // Leaves a shadow along the top inner edge, so the empty bar looks hollow.
        c.Fill(Sub(Box({200, 20}, {196, 16}, 16), Move(Box({200, 20}, {196, 16}, 16), {0, 5})),
               Hex(0x000000, 0.3f));
    });
    table.Add("progress_bar_fill", 400, 40, [=](Canvas& c) {
        // The same box as the background's, so the two images line up when laid over each other;
        // change them together.
        Part(c, Box({200, 20}, {196, 16}, 16), Hex(0x5BD13A), Look{2, true, -1, -1, Hex(0x2F7A30)});
    });
}

}  // namespace sprites
