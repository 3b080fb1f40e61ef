// The attackers' extra poses: the tortoise's spikes and rest, the squirrel's
// second idle, the worm's spit and glob, the forest boss's thorn ball.
#include "Palette.h"
#include "Props.h"
#include "SpriteTable.h"

namespace sprites {
namespace {

// Spikes out: the shell rises, orange thorns stand all round it and the head
// juts forward; the second frame bristles a little further.
void Tortoise(Canvas& c, bool spikes, int f) {
    Col shell = Hex(0x3FA34D), belly = Hex(0xE8C77A), skin = Hex(0x8FCB6B), thorn = Hex(0xF08A24);
    V2 centre{104, 78};
    float reach = f == 0 ? 30.f : 36.f;
    for (int i = 0; spikes && i < 9; ++i) {
        float a = kPi + (i + 0.5f) * kPi / 9;
        V2 base = centre + Dir(a) * 40.f;
        V2 tip = centre + Dir(a) * (40.f + reach);
        V2 side = Dir(a + kPi / 2) * 8.f;
        Part(c, Poly({base + side, tip, base - side}), thorn, Look{2, false});
    }
    Part(c, Capsule({58, 104}, {150, 104}, 10), belly);
    Part(c, Inter(Ellipse(centre, 54, 44), Box({104, 58}, {60, 46})), shell);
    for (V2 p : {V2{84, 62}, V2{112, 52}, V2{132, 72}, V2{100, 84}})
        Part(c, Star(p, 11, 8, 6, 0.2f, 3), Dark(shell, 0.25f), Look{1.5f, false});
    float neck = spikes ? 0.f : 14.f + 2.f * f;
    Part(c, Capsule({62, 92}, {30 + neck, 80 + neck * 0.4f}, 13, 15), skin);
    Eye(c, {26 + neck, 74 + neck * 0.4f}, 6, -1, spikes ? 1 : 0);
    for (float x : {70.f, 136.f}) Part(c, Capsule({x, 108}, {x - 4, 120}, 9), skin);
}

// Sitting up, eyes shut, nibbling a nut held in both paws; the tail sways.
void PaintSquirrelIdle2(Canvas& c, int f) {
    Col fur = Hex(0xC2733A), cream = Hex(0xF3D9A8), nut = Hex(0x8A5A2B);
    float sway = f == 0 ? 0.f : 4.f;
    Part(c, Smooth(Ellipse({46 + sway, 30}, 13, 20), Circle({50 + sway, 14}, 10), 6), Light(fur, 0.1f));
    Part(c, Ellipse({30, 42}, 13, 16), fur);
    Part(c, Ellipse({27, 46}, 7, 10), cream, Look{1, false});
    Part(c, Circle({24, 22}, 11), fur);
    Part(c, Poly({{26, 13}, {32, 4}, {34, 15}}), fur, Look{1.5f, false});
    Eye(c, {19, 21}, 4, -1, 2);
    Part(c, Circle({15, 31}, 5), nut);
    Part(c, Capsule({20, 36}, {16, 32}, 3), cream, Look{1, false});
    Part(c, Capsule({30, 56}, {22, 58}, 4), fur);
}

void PaintTortoiseSpikes(Canvas& c, int f) {
    Tortoise(c, true, f);
}
// Spikes in, head bobbing.
void PaintTortoiseRest(Canvas& c, int f) {
    Tortoise(c, false, f);
}

// Reared up with its mouth wide, a green glob swelling in it.
void PaintWormSpit(Canvas& c, int f) {
    Col body = Hex(0xE08FA3), glob = Hex(0x7BD43B);
    Part(c, Capsule({38, 58}, {34, 40}, 11), Dark(body, 0.1f));
    Part(c, Capsule({34, 40}, {30, 22}, 12), body);
    for (float y : {30.f, 40.f, 50.f}) Flat(c, Capsule({26, y}, {44, y + 1}, 1.2f), Dark(body, 0.3f), 0);
    Part(c, Ellipse({20, 22}, 7, f == 0 ? 5.f : 7.f), Hex(0x5A1E2E), Look{1.5f, false});
    Eye(c, {30, 13}, 5, -1, 1);
    Part(c, Circle({f == 0 ? 17.f : 11.f, 22}, f == 0 ? 4.f : 6.f), glob, Look{1.5f, false});
}

void PaintWormBullet(Canvas& c, int) {
    Part(c, Smooth(Circle({10, 12}, 7), Circle({17, 12}, 4), 4), Hex(0x7BD43B), Look{1.5f, true});
    Flat(c, Circle({8, 9}, 2), Hex(0xE8FFC8), 0);
}

// A rolling ball of thorny bark, turned between its two frames.
void PaintForestShot(Canvas& c, int f) {
    Col bark = Hex(0x7A4A22), thorn = Hex(0xD9C27A);
    Part(c, Star({32, 32}, 29, 19, 8, f * kPi / 8, 2), thorn, Look{2, false});
    Part(c, Circle({32, 32}, 20), bark);
    Rng rng(7 + f);
    for (int i = 0; i < 5; ++i)
        Flat(c, Circle({rng.R(22, 42), rng.R(22, 42)}, rng.R(2, 4)), Dark(bark, 0.35f), 0);
}

// Each painter draws `frames` frames, written as name_0, name_1, ... (or name alone).
void AddFrames(SpriteTable& t, const char* name, int w, int h, int frames, void (*paint)(Canvas&, int)) {
    for (int f = 0; f < frames; ++f)
        t.Add(frames > 1 ? std::string(name) + "_" + std::to_string(f) : name, w, h,
              [paint, f](Canvas& c) { paint(c, f); });
}

}  // namespace

void AddAttackers(SpriteTable& t) {
    AddFrames(t, "tortoise_spikes", 192, 128, 2, PaintTortoiseSpikes);
    AddFrames(t, "tortoise_rest", 192, 128, 2, PaintTortoiseRest);
    AddFrames(t, "squirrel_idle2", 64, 64, 2, PaintSquirrelIdle2);
    AddFrames(t, "worm_spit", 64, 64, 2, PaintWormSpit);
    AddFrames(t, "worm_bullet", 24, 24, 1, PaintWormBullet);
    AddFrames(t, "forest_shot", 64, 64, 2, PaintForestShot);
}

}  // namespace sprites
