// The settings gear, the options board and its slider, key slot and cursor,
// and the world map's other times of day.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"
#include "UiPainters.h"

namespace sprites {

namespace {

// Paints the settings screen's parts and derives two more world maps from one that is already in
// the table. Most rows are self-contained painters that lay a dark, shifted copy of a shape first
// and the shape itself over it, which gives a drop shadow. The map rows instead wrap another row's
// painter through MapUnder and tint the result. That lookup happens while the rows are being
// added, so "map_bg" has to be in the table before AddOptions runs.
Shape Gear(V2 o, float r) {
    std::vector<Shape> parts = {Circle(o, r * 0.78f)};
    for (int i = 0; i < 8; ++i)
        parts.push_back(Box(o + Dir(i * kPi / 4) * r * 0.8f, {r * 0.2f, r * 0.16f}, 2, i * kPi / 4));
    // The hole is cut after the union, so no part of the disc or teeth can fill it again.
    return Sub(Union(parts), Circle(o, r * 0.32f));
}

// The same map picture under another light; the icons and paths still match it.
Painter MapUnder(const SpriteTable& table, Col light, float amount) {
    for (const Sprite& s : table.Sprites())
        if (s.name == "map_bg")
            return [paint = s.paint, light, amount](Canvas& c) {
                paint(c);
                Tint(c, light, amount);
            };
    throw std::logic_error("the options art needs the ui family's map_bg first");
}

}  // namespace

void AddOptions(SpriteTable& table) {
    table.Add("icon_gear", 64, 64, [](Canvas& c) {
        c.Fill(Move(Grow(Gear({32, 32}, 24), 3), {0, 3}), Hex(0x000000, 0.25f));
        Part(c, Gear({32, 32}, 24), kWhite, Look{3, false, -1, -1, kIconLine});
    });
    table.Add("options_board", 1160, 640, [](Canvas& c) {
        Shape outer = Box({580, 324}, {566, 306}, 44);
        c.Fill(Move(outer, {0, 9}), Hex(0x000000, 0.25f));
        Part(c, outer, Hex(0xFFB13B), Look{4, false, -1, -1, Hex(0x6B3E1F)});
        Part(c, Box({580, 330}, {540, 280}, 30), Hex(0xFFF4DC), Look{3, false, -1, -1, Hex(0xC98B4A)});
    });
    table.Add("slider_track", 420, 40, [](Canvas& c) {
        Shape groove = Box({210, 20}, {204, 13}, 13);
        Part(c, groove, Hex(0x8C6A4A), Look{2.5f, false, -1, -1, Hex(0x5A3A1E)});
        // Subtracting the groove moved down 5 px leaves a sliver along the top edge, which reads
        // as an inner shadow.
        c.Fill(Sub(groove, Move(groove, {0, 5})), Hex(0x000000, 0.25f));
    });
    table.Add("slider_fill", 420, 40, [](Canvas& c) {
        // Same box as the track's groove, so the two sprites line up when laid over each other.
        Part(c, Box({210, 20}, {204, 13}, 13), Hex(0x5BD13A), Look{2.5f, true, -1, -1, Hex(0x2F7A30)});
    });
    table.Add("slider_knob", 60, 60, [](Canvas& c) {
        c.Fill(Move(Circle({30, 30}, 23), {0, 4}), Hex(0x000000, 0.3f));
        Part(c, Circle({30, 28}, 23), Hex(0xFFD93D), Look{3, true, -1, -1, Hex(0x8A5A14)});
        c.Fill(Circle({30, 28}, 8), Hex(0xFFFFFF, 0.55f));
    });
    table.Add("key_slot", 140, 60, [](Canvas& c) {
        Shape cap = Box({70, 28}, {64, 24}, 12);
        c.Fill(Move(Grow(cap, 2), {0, 5}), Hex(0x3A3352));
        Part(c, cap, Hex(0x5B6C8F), Look{2.5f, false, -1, -1, Hex(0x2A2440)});
        c.Fill(Box({70, 18}, {56, 8}, 8), Hex(0xFFFFFF, 0.18f));
    });
    table.Add("ui_cursor", 240, 96, [](Canvas& c) {
        // The middle is cut out, leaving an 8 px band, so whatever the cursor surrounds stays
        // visible.
        Shape ring = Sub(Box({120, 48}, {116, 44}, 22), Box({120, 48}, {108, 36}, 16));
        c.Fill(Grow(ring, 2), Hex(0x6B3E1F, 0.6f));
        c.Fill(ring, Hex(0xFFE14D));
    });
    table.Add("map_bg_dusk", 2560, 720, MapUnder(table, Hex(0xB0509A), 0.28f), true);
    table.Add("map_bg_autumn", 2560, 720, MapUnder(table, Hex(0xE08A2E), 0.3f), true);
}

}  // namespace sprites
