// Monster calls, the knife's impact and the splash.
#include "SoundTable.h"

namespace sounds {

void AddCombatSounds(std::vector<Sfx>& list) {
    const Sfx mine[] = {
        // Bat: two quick high squeaks.
        {"bat_call", 0.3f,
         [](Track& t) {
             for (float at : {0.f, 0.13f}) {
                 Voice v = V(Wave::Square, 2400, 3100, at, 0.07f, 0.35f);
                 v.duty = 0.18f, v.vibHz = 40, v.vibDepth = 0.04f, v.release = 0.03f;
                 t.Add(v);
             }
         }},
        // Bee: a buzzing low saw with a wobble.
        {"bee_buzz", 0.5f,
         [](Track& t) {
             Voice v = V(Wave::Saw, 180, 205, 0, 0.42f, 0.35f);
             v.vibHz = 28, v.vibDepth = 0.06f, v.attack = 0.04f, v.release = 0.06f;
             t.Add(v);
             Voice h = V(Wave::Square, 360, 410, 0, 0.42f, 0.12f);
             h.vibHz = 28, h.vibDepth = 0.06f, h.duty = 0.3f, h.attack = 0.04f;
             t.Add(h);
         }},
        // Spider: a dry chitter of tiny clicks.
        {"spider_call", 0.35f,
         [](Track& t) {
             for (int k = 0; k < 6; ++k) {
                 Voice v = V(Wave::Noise, 7000, -1, k * 0.05f, 0.018f, 0.45f);
                 v.lowpass = 3200, v.release = 0.015f;
                 t.Add(v, 31 + k);
                 Voice c = V(Wave::Triangle, 1500 - k * 60.f, -1, k * 0.05f, 0.02f, 0.2f);
                 c.release = 0.01f;
                 t.Add(c);
             }
         }},
        // Snail: a soft slurpy blip.
        {"snail_call", 0.35f,
         [](Track& t) {
             Voice v = V(Wave::Sine, 220, 140, 0, 0.22f, 0.5f);
             v.vibHz = 12, v.vibDepth = 0.08f, v.release = 0.08f;
             t.Add(v);
         }},
        // A knife biting into something: a bright tick over a short thud.
        {"knife_hit", 0.2f,
         [](Track& t) {
             Voice v = V(Wave::Square, 1800, 900, 0, 0.04f, 0.35f);
             v.duty = 0.2f, v.release = 0.03f;
             t.Add(v);
             Voice n = V(Wave::Noise, 9000, -1, 0, 0.06f, 0.4f);
             n.lowpass = 2500, n.release = 0.06f;
             t.Add(n, 77);
         }},
        // Water: a filtered noise burst that falls.
        {"splash", 0.5f, [](Track& t) { Whoosh(t, 0, 0.45f, 3500, 600, 0.6f, 91); }},
    };
    list.insert(list.end(), std::begin(mine), std::end(mine));
}

}  // namespace sounds
