// The settings gear.
#include <cmath>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"
#include "UiPainters.h"

namespace sprites {

namespace {

Shape Gear(V2 o, float r) {
    std::vector<Shape> parts = {Circle(o, r * 0.78f)};
    for (int i = 0; i < 8; ++i)
        parts.push_back(Box(o + Dir(i * kPi / 4) * r * 0.8f, {r * 0.2f, r * 0.16f}, 2, i * kPi / 4));
    return Sub(Union(parts), Circle(o, r * 0.32f));
}

}  // namespace

void AddOptions(SpriteTable& table) {
    table.Add("icon_gear", 64, 64, [](Canvas& c) {
        c.Fill(Move(Grow(Gear({32, 32}, 24), 3), {0, 3}), Hex(0x000000, 0.25f));
        Part(c, Gear({32, 32}, 24), kWhite, Look{3, false, -1, -1, kIconLine});
    });
}

}  // namespace sprites
