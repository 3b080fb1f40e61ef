// The settings gear and the options dialog's slider and key cap.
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
    table.Add("slider_track", 400, 28, [](Canvas& c) {
        Part(c, Box({200, 14}, {194, 9}, 9), Hex(0x4A3A8A), Look{2.5f, false, -1, -1, kIconLine});
    });
    table.Add("slider_fill", 400, 28, [](Canvas& c) {
        Part(c, Box({200, 14}, {194, 9}, 9), Hex(0xFFB13B), Look{2.5f, true, -1, -1, kIconLine});
    });
    table.Add("slider_knob", 48, 48, [](Canvas& c) {
        c.Fill(Circle({24, 27}, 19), Hex(0x000000, 0.25f));
        Part(c, Circle({24, 24}, 19), kWhite, Look{3, true, -1, -1, kIconLine});
    });
    table.Add("key_cap", 150, 56, [](Canvas& c) {
        c.Fill(Box({75, 31}, {70, 23}, 10), Hex(0x000000, 0.25f));
        Part(c, Box({75, 27}, {70, 23}, 10), Hex(0xFFF4DC), Look{3, false, -1, -1, Hex(0xC98B4A)});
    });
}

}  // namespace sprites
