// What flies: the knife and the enemies' shots.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

// Adds one still sprite for each thing that flies, with the knife borrowed from the shared props
// at angle 0, pointing right. The two glowing bullets put translucent discs down before the solid
// core.
void AddProjectiles(SpriteTable& table) {
    // The tip lies 23 * 1.45 = 33.4 px from the hand, at x 44.4 of 48.
    table.Add("knife", 48, 24, [=](Canvas& c) { Knife(c, Xf{}, {11, 12}, 0, 1.45f); });
    table.Add("enemy_bullet", 24, 24, [=](Canvas& c) {
        c.Fill(Circle({12, 12}, 11), Hex(0xFF8A3C, 0.35f));
        Part(c, Circle({12, 12}, 7), Hex(0xFF5A3C));
        Flat(c, Circle({10, 10}, 2.2f), Hex(0xFFF2C0), 0);
    });
    table.Add("nut", 28, 28, [=](Canvas& c) {
        Part(c, Ellipse({14, 16}, 8, 9), Hex(0xC98B4A));
        Part(c, Ellipse({14, 10}, 10, 5.5f), Hex(0x7A4A22));
        Flat(c, Capsule({14, 5}, {16, 1.5f}, 1.4f), Hex(0x5A3418), 1);
    });
    table.Add("boss_bullet", 40, 40, [=](Canvas& c) {
        c.Fill(Circle({20, 20}, 19), Hex(0xB05CFF, 0.3f));
        // Overlaps the wider disc, so the glow grows denser towards the core.
        c.Fill(Circle({20, 20}, 15), Hex(0xB05CFF, 0.4f));
        Part(c, Circle({20, 20}, 11), Hex(0x9B3DF0));
        Flat(c, Circle({20, 20}, 5), Hex(0xF5E0FF), 0);
    });
}

}  // namespace sprites
