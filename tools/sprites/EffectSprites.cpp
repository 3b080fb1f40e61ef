// Particles and the puff of smoke.
#include <cmath>
#include <string>
#include <vector>

#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {

// Registers the particle sprites and a smoke puff, which exists as a still image and as a
// four-frame animation whose frames grow and fade.
void AddEffects(SpriteTable& table) {
    table.Add("particle_spark", 32, 32, [=](Canvas& c) {
        c.Fill(Circle({16, 16}, 10), Hex(0xFFF3A0, 0.45f));
        c.Fill(Sparkle({16, 16}, 15, 0.22f), Hex(0xFFE66B));
        c.Fill(Sparkle({16, 16}, 9, 0.25f), kWhite);
    });
    table.Add("particle_dust", 32, 32, [=](Canvas& c) {
        // Opacity falls with the square of the distance, from 0.9 in the middle to 0.675 halfway
        // and nothing at the rim, so the dust has no hard edge.
        c.Draw(Circle({16, 16}, 15), [](V2 p) {
            float r = Len(p - V2{16, 16}) / 15;
            return Hex(0xD9C2A0, 0.9f * (1 - r * r));
        });
    });
    table.Add("particle_coin_sparkle", 24, 24, [=](Canvas& c) {
        c.Fill(Sparkle({12, 12}, 11, 0.25f), Hex(0xFFC83D));
        c.Fill(Sparkle({12, 12}, 6, 0.3f), Hex(0xFFFBE0));
    });
    table.Add("particle_star", 24, 24, [=](Canvas& c) {
        Part(c, Star({12, 13}, 10, 4.6f, 5, 0, 1), Hex(0xFFD93D), Look{1.5f, false});
    });
    for (int f = 0; f <= 4; ++f) {
        // Pass 0 is the still "puff"; passes 1 to 4 become puff_0 to puff_3, the four frames the
        // animation below counts on.
        table.Add(f == 0 ? "puff" : "puff_" + std::to_string(f - 1), 96, 96, [=](Canvas& c) {
            float g = f == 0 ? 0.7f : 0.45f + f * 0.18f;
            float a = f == 0 ? 1.f : 1.f - (f - 1) * 0.22f;
            // The fixed seed gives every frame the same random sequence, so the blobs keep their
            // places and proportions while g scales them.
            Rng rng(7);
            for (int i = 0; i < 7; ++i) {
                float ang = i * 2 * kPi / 7 + rng.R(-0.3f, 0.3f);
                V2 p = V2{48, 50} + Dir(ang) * (16 * g + 4);
                float r = rng.R(10, 15) * g;
                Part(c, Circle(p, r), Hex(0xF2F0F7), Look{2, true, -1, -1, Hex(0x9A95B0)});
            }
            Part(c, Circle({48, 48}, 18 * g), Hex(0xFFFFFF), Look{0, true});
            // Fades the finished picture at once, so overlapping blobs do not show through each
            // other. Colour is scaled along with alpha because the pixels hold premultiplied
            // colour.
            for (Col& px : c.px) px = {px.r * a, px.g * a, px.b * a, px.a * a};
        });
    }
    table.AddAnim("puff", "puff", 4, 12, false);
}

}  // namespace sprites
