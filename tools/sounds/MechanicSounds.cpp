// The door key, teleport doors, vanishing boxes, the speech box, fading
// signs and the falling stone's warning.
#include "SoundTable.h"

namespace sounds {

void AddMechanicSounds(std::vector<Sfx>& list) {
    const Sfx mine[] = {
        // A bright two-note jingle with a metallic shimmer.
        {"door_key", 0.45f,
         [](Track& t) {
             Arp(t, 0, 0.08f, {"E6", "B6"}, Wave::Triangle, 0.45f, 1.6f);
             Voice v = V(Wave::Sine, Note("E7"), -1, 0.05f, 0.25f, 0.18f);
             v.vibHz = 28, v.vibDepth = 0.01f, v.decay = 9;
             t.Add(v);
         }},
        // A rising wobble into a soft pop.
        {"teleport", 0.5f,
         [](Track& t) {
             Voice v = V(Wave::Sine, 220, 1400, 0, 0.32f, 0.45f);
             v.vibHz = 18, v.vibDepth = 0.08f;
             t.Add(v);
             v = V(Wave::Triangle, 330, 2100, 0.02f, 0.3f, 0.25f);
             v.vibHz = 13, v.vibDepth = 0.06f;
             t.Add(v);
             Whoosh(t, 0.05f, 0.4f, 600, 4000, 0.25f, 7);
         }},
        // The box warns: three quick falling blips.
        {"box_blink", 0.4f,
         [](Track& t) {
             for (int i = 0; i < 3; ++i) {
                 Voice v = V(Wave::Square, 900 - i * 160.f, 700 - i * 160.f, i * 0.11f, 0.06f, 0.3f);
                 v.duty = 0.125f, v.release = 0.03f;
                 t.Add(v);
             }
         }},
        // A speech-box blip.
        {"talk", 0.16f,
         [](Track& t) {
             Voice v = V(Wave::Square, 520, 600, 0, 0.05f, 0.3f);
             v.duty = 0.25f, v.release = 0.04f;
             t.Add(v);
             v = V(Wave::Square, 780, 720, 0.06f, 0.05f, 0.25f);
             v.duty = 0.25f, v.release = 0.04f;
             t.Add(v);
         }},
        // A soft chime as a sign fades in.
        {"sign_show", 0.6f,
         [](Track& t) {
             Arp(t, 0, 0.1f, {"G5", "C6", "E6"}, Wave::Sine, 0.35f, 3.f);
         }},
        // A stone's warning rumble before it drops.
        {"stone_warn", 0.5f,
         [](Track& t) {
             Voice v = V(Wave::Noise, 9000, -1, 0, 0.4f, 0.5f);
             v.lowpass = 260, v.attack = 0.05f, v.release = 0.1f;
             t.Add(v, 11);
         }},
    };
    list.insert(list.end(), std::begin(mine), std::end(mine));
}

}  // namespace sounds
