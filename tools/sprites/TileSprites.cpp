// Terrain tiles, 64x64, drawn wrapping so that neighbours join.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "SpriteTable.h"

namespace sprites {

namespace {

// Which tile id a painting takes, and whether the ground is made of it, is
// the tileset's to say (content/tilesets/terrain.tsj): here only the look.
struct TileDef {
    // Must equal the "name" property of a tile in the tileset; WriteTileset refuses a name found
    // on one side only.
    std::string name;
    std::function<void(Canvas&)> draw;
};

// The seed fixes the pattern, and so does the order of the rng calls: adding or moving one changes
// every later blot. Centres stay between y 7 and 57, so with Dirt's radii, at most 5 across and
// 4.25 down, no blot touches the top or bottom edge. Blots may cross the sides, where wrapping
// continues them.
void Speckle(Canvas& c, uint64_t seed, int n, Col a, Col b, float r0, float r1, float ymin = 0) {
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        V2 p{rng.R(0, 64), rng.R(std::max(ymin, 7.f), 57)};
        float rx = rng.R(r0, r1), ry = rx * rng.R(0.55f, 0.85f);
        c.Fill(Ellipse(p, rx, ry), rng.F() < 0.5f ? a : b);
    }
}

void Dirt(Canvas& c, Col base, uint64_t seed) {
    c.Rows(base, base);
    Speckle(c, seed, 9, Dark(base, 0.22f), Light(base, 0.14f), 2.5f, 5);
}

void Bricks(Canvas& c, Col base) {
    c.Rows(Dark(base, 0.3f), Dark(base, 0.36f));
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 2; ++k) {
            // The second row is shifted half a brick: centres are at x 16 and 48, then at 32 and
            // 64. The one at 64 straddles the right edge and relies on wrapping for its other
            // half.
            float x = k * 32.f + (row ? 16.f : 0.f) + 16, y = row * 32.f + 16;
            // Row plus column alternates between 0 and 1, so plain and lighter bricks form a
            // checker pattern.
            Part(c, Box({x, y}, {14.5f, 14.5f}, 4), Mix(base, Light(base, 0.1f), float((row + k) % 2)),
                 Look{0, true, 3, 5});
        }
}

void GrassCap(Canvas& c, Col grass, float depth) {
    // The cap reaches above the top edge and must not come back at the bottom of the tile.
    c.wrapY = false;
    // The distance is negative above a wavy edge. Exactly three waves fit in 64 px, so the edge
    // has the same height at both sides and neighbours join. The bounds must hold the whole wave:
    // at depth 17 the edge runs from y 14 to 20 and the bounds end at 23.
    Shape cap{[=](V2 p) { return p.y - (depth + 3 * std::sin(p.x / 64 * 2 * kPi * 3)); },
              {-8, -8, 72, depth + 6}};
    Part(c, cap, grass, Look{2, false});
    c.Fill(Box({32, 2.5f}, {40, 2.5f}), Light(grass, 0.35f));
}

std::vector<TileDef> Tiles() {
    // The painters run after this function has returned, so they capture these colours by value.
    const Col dirt = Hex(0xA8683A), grass = Hex(0x6BCB3A), stone = Hex(0x9AA3B2), sand = Hex(0xF0C878);
    return {
        {"ground_top",
         [=](Canvas& c) {
             Dirt(c, dirt, 1);
             GrassCap(c, grass, 17);
         }},
        {"ground_fill", [=](Canvas& c) { Dirt(c, dirt, 2); }},
        {"stone_top",
         [=](Canvas& c) {
             Bricks(c, stone);
             c.wrapY = false;
             Part(c, Box({32, 7}, {34, 8}, 0), Light(stone, 0.25f), Look{2, false});
             c.Fill(Box({32, 1.5f}, {34, 1.5f}), Light(stone, 0.6f));
         }},
        {"stone_fill", [=](Canvas& c) { Bricks(c, stone); }},
        {"platform_thin",
         [=](Canvas& c) {
             c.wrap = false;
             // Runs from x -2 to 66, past both sides, so platforms placed in a row show no ends.
             Part(c, Box({32, 10}, {34, 9}, 0), kWood);
             for (float x : {16.f, 48.f}) Flat(c, Box({x, 10}, {1, 6}), Dark(kWood, 0.4f), 0);
             for (float x : {8.f, 56.f}) Flat(c, Circle({x, 10}, 1.8f), Hex(0x6B4A2A), 0);
         }},
        {"sand_top",
         [=](Canvas& c) {
             Dirt(c, sand, 3);
             GrassCap(c, Light(sand, 0.25f), 10);
         }},
        {"sand_fill", [=](Canvas& c) { Dirt(c, sand, 4); }},
        {"ice_top",
         [=](Canvas& c) {
             Dirt(c, Hex(0x8FD8F5), 5);
             GrassCap(c, Hex(0xF2FBFF), 12);
         }},
        {"dirt_back", [=](Canvas& c) { Dirt(c, Dark(dirt, 0.45f), 6); }},
        {"stone_back", [=](Canvas& c) { Bricks(c, Dark(stone, 0.4f)); }},
        {"grass_tuft",
         [=](Canvas& c) {
             c.wrap = false;
             // Five blades fan out from the bottom edge, the middle one tallest: i = -2 starts at
             // x 20 and ends at (14, 50), i = 0 ends at (32, 40).
             for (int i = -2; i <= 2; ++i)
                 Part(c, Capsule({32.f + i * 6, 63}, {32.f + i * 9, 40.f + std::abs(i) * 5}, 3, 1), grass,
                      Look{1.5f, false});
         }},
        {"flower",
         [=](Canvas& c) {
             c.wrap = false;
             Part(c, Capsule({32, 63}, {32, 38}, 2), Hex(0x3E9E3E), Look{1.5f, false});
             for (int i = 0; i < 5; ++i)
                 Part(c, Circle(V2{32, 32} + Dir(i * 2 * kPi / 5) * 7, 5), Hex(0xFF7AB6), Look{1.5f, false});
             // Drawn last to cover the inner parts of the petals.
             Part(c, Circle({32, 32}, 4.5f), Hex(0xFFD93D), Look{1.5f, false});
         }},
        {"bush",
         [=](Canvas& c) {
             c.wrap = false;
             Part(c,
                  Union({Circle({18, 50}, 13), Circle({34, 42}, 17), Circle({48, 50}, 13),
                         Box({33, 58}, {26, 5}, 3)}),
                  Hex(0x49B342));
         }},
        {"cactus",
         [=](Canvas& c) {
             c.wrap = false;
             Col g = Hex(0x5DB24A);
             Part(c, Capsule({18, 40}, {18, 26}, 5), g);
             Part(c, Capsule({18, 42}, {30, 42}, 5), g, Look{2, false});
             Part(c, Capsule({46, 34}, {46, 22}, 5), g);
             Part(c, Capsule({46, 36}, {34, 36}, 5), g, Look{2, false});
             // The trunk comes after the arms so that it hides where they enter it.
             Part(c, Capsule({32, 63}, {32, 12}, 8), g);
         }},
        {"rock",
         [=](Canvas& c) {
             c.wrap = false;
             Part(c, Grow(Poly({{12, 62}, {16, 46}, {30, 38}, {48, 42}, {54, 62}}), 2), kStone);
         }},
        {"fence",
         [=](Canvas& c) {
             c.wrap = false;
             for (float x : {14.f, 50.f})
                 Part(c, Grow(Poly({{x - 5, 63}, {x + 5, 63}, {x + 5, 30}, {x, 24}, {x - 5, 30}}), 1), kWood);
             // The rails reach past both sides, so fences side by side look continuous.
             for (float y : {38.f, 52.f})
                 Part(c, Box({32, y}, {33, 3.5f}, 1.5f), Light(kWood, 0.1f), Look{2, false});
         }},
    };
}

}  // namespace

void AddTiles(SpriteTable& table) {
    // The order here sets only the order of writing; a tile's cell comes from its id in the
    // tileset.
    for (const TileDef& d : Tiles()) table.Tile(d.name, d.draw);
}

}  // namespace sprites
