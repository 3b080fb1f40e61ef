// The bosses' fire, hurt and victory sounds.
#include "SoundTable.h"

namespace sounds {

void AddBossSounds(std::vector<Sfx>& list) {
    const Sfx mine[] = {
        // Desert boss fire: a roaring whoosh over a falling growl.
        {"boss_fire", 0.55f,
         [](Track& t) {
             Whoosh(t, 0, 0.45f, 900, 4200, 0.55f, 13);
             Voice v = V(Wave::Saw, 260, 90, 0, 0.35f, 0.3f);
             v.vibHz = 18, v.vibDepth = 0.05f, v.release = 0.12f;
             t.Add(v);
         }},
        // A boss taking a blow: a heavy thud and a short grunt.
        {"boss_hurt", 0.4f,
         [](Track& t) {
             Voice thud = V(Wave::Sine, 140, 55, 0, 0.16f, 0.7f);
             thud.release = 0.08f;
             t.Add(thud);
             Voice grunt = V(Wave::Square, 210, 150, 0.03f, 0.16f, 0.25f);
             grunt.duty = 0.3f, grunt.vibHz = 30, grunt.vibDepth = 0.06f, grunt.release = 0.1f;
             t.Add(grunt);
             Voice n = V(Wave::Noise, 6000, -1, 0, 0.05f, 0.35f);
             n.lowpass = 1800, n.release = 0.05f;
             t.Add(n, 5);
         }},
        // The boss beaten: a falling groan, then a bright rising arpeggio.
        {"boss_win", 1.3f,
         [](Track& t) {
             Voice groan = V(Wave::Saw, 180, 60, 0, 0.4f, 0.3f);
             groan.vibHz = 6, groan.vibDepth = 0.08f, groan.release = 0.15f;
             t.Add(groan);
             float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
             for (int k = 0; k < 4; ++k) {
                 Voice v = V(Wave::Square, notes[k], -1, 0.45f + k * 0.11f, k == 3 ? 0.4f : 0.1f, 0.3f);
                 v.duty = 0.25f, v.release = k == 3 ? 0.3f : 0.05f;
                 t.Add(v);
             }
         }},
    };
    list.insert(list.end(), std::begin(mine), std::end(mine));
}

}  // namespace sounds
