// The hero, pickups, enemies dying, menus and the level's big moments.
#include "SoundTable.h"

namespace sounds {

// Appends one row per effect: name, length in seconds and a captureless lambda that mixes voices
// into the track. In a one-shot, samples past the length are dropped, so a row must be at least as
// long as its latest start + dur + release. WriteWav scales the whole track to its peak, so the
// volumes here only set the balance between the voices of one effect.
void AddGameSounds(std::vector<Sfx>& list) {
    const Sfx mine[] = {
        {"jump", 0.22f,
         [](Track& t) {
             Voice v = V(Wave::Square, 280, 640, 0, 0.15f, 0.5f);
             // The decay of 6 lets the tone fade while it climbs: after 0.15 s it is at exp(-0.9),
             // about 0.41 of its level.
             v.duty = 0.25f, v.decay = 6;
             t.Add(v);
         }},
        {"double_jump", 0.26f,
         [](Track& t) {
             Voice v = V(Wave::Square, 420, 900, 0, 0.1f, 0.45f);
             v.duty = 0.25f;
             t.Add(v);
             // Add has already mixed the first voice, so v can be reused. V returns a fresh Voice,
             // so nothing set above carries over, and this one starts at 0.08 s, before the first
             // ends at 0.1 s.
             v = V(Wave::Square, 640, 1300, 0.08f, 0.12f, 0.4f);
             v.duty = 0.125f, v.decay = 8;
             t.Add(v);
         }},
        {"sword_swing", 0.25f,
         [](Track& t) {
             // The filter opens from 600 to 5200 Hz and closes again within the swing.
             Whoosh(t, 0, 0.2f, 600, 5200, 0.9f, 3);
             Voice v = V(Wave::Triangle, 1400, 500, 0.02f, 0.12f, 0.12f);
             t.Add(v);
         }},
        {"knife_throw", 0.2f,
         [](Track& t) {
             Whoosh(t, 0, 0.14f, 1500, 7000, 0.7f, 5);
             Voice v = V(Wave::Square, 1800, 900, 0, 0.08f, 0.12f);
             v.duty = 0.125f;
             t.Add(v);
         }},
        {"hit", 0.18f,
         [](Track& t) {
             // For noise the two frequencies set how often a new random level is drawn, here
             // slowing from 6000 to 1500 times a second. The tone is darkened separately by
             // lowpass.
             Voice n = V(Wave::Noise, 6000, 1500, 0, 0.06f, 0.8f);
             n.release = 0.05f, n.lowpass = 3500;
             t.Add(n, 7);
             Voice v = V(Wave::Square, 220, 70, 0, 0.12f, 0.5f);
             v.decay = 10;
             t.Add(v);
         }},
        {"enemy_die", 0.4f,
         [](Track& t) {
             Voice v = V(Wave::Square, 700, 90, 0, 0.32f, 0.45f);
             v.vibHz = 30, v.vibDepth = 0.08f, v.duty = 0.3f;
             t.Add(v);
             Voice n = V(Wave::Noise, 4000, 800, 0, 0.12f, 0.5f);
             n.lowpass = 2500;
             t.Add(n, 9);
         }},
        {"coin", 0.32f,
         [](Track& t) {
             Voice a = V(Wave::Square, Note("B5"), -1, 0, 0.06f, 0.35f);
             a.release = 0.01f;
             t.Add(a);
             // Starts as the first note enters its release, so the two join without a gap. It ends
             // at 0.06 + 0.2 + 0.04 = 0.3 s, inside the row's 0.32 s.
             Voice b = V(Wave::Square, Note("E6"), -1, 0.06f, 0.2f, 0.35f);
             b.decay = 9, b.release = 0.04f;
             t.Add(b);
         }},
        {"star", 0.7f,
         [](Track& t) {
             // A hold of 1.4 makes each note last 0.098 s against a 0.07 s step, so neighbours
             // overlap and ring together.
             Arp(t, 0, 0.07f, {"C6", "E6", "G6", "C7", "E7"}, Wave::Square, 0.3f, 1.4f);
             // Enters at 5 * 0.07 = 0.35 s, the slot after the fifth note, and its release ends
             // exactly at the row's 0.7 s. A longer tail would be cut off.
             Voice v = V(Wave::Sine, Note("C7"), -1, 0.35f, 0.2f, 0.3f);
             v.vibHz = 9, v.vibDepth = 0.02f, v.release = 0.15f;
             t.Add(v);
         }},
        {"pickup", 0.32f,
         [](Track& t) {
             Voice v = V(Wave::Triangle, 520, 1100, 0, 0.14f, 0.6f);
             t.Add(v);
             Arp(t, 0.12f, 0.05f, {"E6", "A6", "C#7"}, Wave::Square, 0.2f);
         }},
        {"magnet", 0.55f,
         [](Track& t) {
             Voice v = V(Wave::Saw, 180, 520, 0, 0.45f, 0.35f);
             v.vibHz = 14, v.vibDepth = 0.1f, v.release = 0.08f;
             t.Add(v);
             // Both ends of the glide are double the saw's and the vibrato is the same, so the two
             // voices stay an octave apart all the way.
             Voice s = V(Wave::Sine, 360, 1040, 0, 0.45f, 0.3f);
             s.vibHz = 14, s.vibDepth = 0.1f;
             t.Add(s);
         }},
        {"shield", 0.7f,
         [](Track& t) {
             for (float f : {440.f, 660.f, 880.f}) {
                 // Every voice rises by the same factor of 1.5, which keeps the intervals of the
                 // chord while it slides up.
                 Voice v = V(Wave::Sine, f, f * 1.5f, 0, 0.5f, 0.25f);
                 v.vibHz = 7, v.vibDepth = 0.015f, v.attack = 0.08f, v.release = 0.18f;
                 t.Add(v);
             }
             Arp(t, 0.1f, 0.06f, {"G6", "B6", "D7", "G7"}, Wave::Triangle, 0.15f);
         }},
        {"hurt", 0.32f,
         [](Track& t) {
             Voice v = V(Wave::Square, 420, 140, 0, 0.24f, 0.45f);
             v.vibHz = 40, v.vibDepth = 0.12f;
             t.Add(v);
             Voice n = V(Wave::Noise, 5000, -1, 0, 0.05f, 0.4f);
             n.lowpass = 3000;
             t.Add(n, 11);
         }},
        {"death", 1.4f,
         [](Track& t) {
             // Four semitones down, 0.15 s apart. The last one fades out at 0.45 + 0.12 + 0.03 =
             // 0.6 s, just where the long slide below begins.
             const char* notes[] = {"B4", "A#4", "A4", "G#4"};
             for (int i = 0; i < 4; ++i) {
                 Voice v = V(Wave::Square, Note(notes[i]), -1, i * 0.15f, 0.12f, 0.35f);
                 v.release = 0.03f;
                 t.Add(v);
             }
             Voice d = V(Wave::Square, Note("G4"), Note("G2"), 0.6f, 0.6f, 0.4f);
             d.vibHz = 8, d.vibDepth = 0.04f, d.release = 0.15f;
             t.Add(d);
             // Drops one octave while the square drops two, so the voices close in from two
             // octaves apart to one.
             Voice b = V(Wave::Triangle, Note("G2"), Note("G1"), 0.6f, 0.6f, 0.4f);
             t.Add(b);
         }},
        {"checkpoint", 0.6f,
         [](Track& t) {
             Arp(t, 0, 0.08f, {"G5", "C6", "E6"}, Wave::Square, 0.3f);
             // Takes the slot after the three arpeggio notes, 3 * 0.08 = 0.24 s, and rings out
             // until 0.59 s of the row's 0.6 s.
             Voice v = V(Wave::Sine, Note("G6"), -1, 0.24f, 0.1f, 0.35f);
             v.release = 0.25f;
             t.Add(v);
         }},
        {"victory", 2.0f,
         [](Track& t) {
             Arp(t, 0, 0.13f, {"C5", "E5", "G5", "C6", "G5", "C6"}, Wave::Square, 0.3f, 0.9f);
             for (const char* n : {"C6", "E6", "G6"}) {
                 // Three voices sound at once, so each is kept quiet at 0.18. The chord enters
                 // just after the six-note run and fades out by 1.9 s.
                 Voice v = V(Wave::Square, Note(n), -1, 0.8f, 0.8f, 0.18f);
                 v.duty = 0.25f, v.release = 0.3f, v.vibHz = 6, v.vibDepth = 0.01f;
                 t.Add(v);
             }
             // The step is twice the melody's 0.13 s, so the first three bass notes each carry two
             // melody notes.
             Arp(t, 0, 0.26f, {"C3", "G3", "E3", "G3"}, Wave::Triangle, 0.4f, 0.9f);
             Voice b = V(Wave::Triangle, Note("C3"), -1, 0.8f, 0.8f, 0.45f);
             b.release = 0.3f;
             t.Add(b);
         }},
        {"fail", 1.6f,
         [](Track& t) {
             const char* notes[] = {"G4", "F#4", "F4", "E4"};
             for (int i = 0; i < 4; ++i) {
                 // Notes start 0.3 s apart. Only the last is held longer, to 0.9 + 0.5 + 0.1 = 1.5
                 // s, which still fits the row's 1.6 s.
                 Voice v = V(Wave::Square, Note(notes[i]), -1, i * 0.3f, i == 3 ? 0.5f : 0.26f, 0.3f);
                 v.duty = 0.25f, v.release = 0.1f;
                 // The comma joins both assignments into one statement, so the vibrato rate and
                 // depth are set together for the last note alone.
                 if (i == 3) v.vibHz = 5, v.vibDepth = 0.02f;
                 t.Add(v);
                 // Dividing the frequency by 4 puts the bass two octaves below the melody note.
                 Voice b = V(Wave::Triangle, Note(notes[i]) / 4, -1, i * 0.3f, 0.26f, 0.35f);
                 t.Add(b);
             }
         }},
        {"revive", 1.0f,
         [](Track& t) {
             Voice v = V(Wave::Sine, 220, 1320, 0, 0.6f, 0.4f);
             v.vibHz = 10, v.vibDepth = 0.03f, v.release = 0.1f;
             t.Add(v);
             // Starts halfway through the 0.6 s sweep, so the rising notes overlap it and carry on
             // after it fades.
             Arp(t, 0.3f, 0.07f, {"C6", "E6", "G6", "C7", "E7", "G7"}, Wave::Triangle, 0.25f, 1.3f);
         }},
        {"button_click", 0.06f,
         [](Track& t) {
             Voice v = V(Wave::Square, 1300, 900, 0, 0.025f, 0.4f);
             v.release = 0.01f;
             t.Add(v);
             Voice n = V(Wave::Noise, 9000, -1, 0, 0.01f, 0.3f);
             n.release = 0.01f;
             t.Add(n, 13);
         }},
        {"box_break", 0.45f,
         [](Track& t) {
             Voice n = V(Wave::Noise, 5000, 1200, 0, 0.25f, 0.7f);
             n.lowpass = 2500, n.decay = 8, n.release = 0.1f;
             t.Add(n, 15);
             Voice k = V(Wave::Square, 140, 55, 0, 0.15f, 0.45f);
             k.decay = 12;
             t.Add(k);
             for (int i = 0; i < 5; ++i) {
                 // Five short debris clicks follow the main crash, from 0.05 s to 0.27 s. Each
                 // gets its own seed, 17 to 21.
                 Voice c = V(Wave::Noise, 8000, -1, 0.05f + i * 0.055f, 0.015f, 0.35f);
                 c.release = 0.02f;
                 t.Add(c, 17 + i);
             }
         }},
        {"door", 0.7f,
         [](Track& t) {
             Voice v = V(Wave::Saw, 95, 70, 0, 0.45f, 0.35f);
             v.vibHz = 18, v.vibDepth = 0.06f;
             t.Add(v);
             Voice n = V(Wave::Noise, 3000, -1, 0, 0.45f, 0.25f);
             n.lowpass = 700;
             t.Add(n, 19);
             // The closing thud starts at 0.45 s, the moment the saw and the noise reach the end
             // of their duration.
             Voice th = V(Wave::Sine, 110, 45, 0.45f, 0.15f, 0.7f);
             th.release = 0.08f;
             t.Add(th);
         }},
        {"stone_fall", 0.9f,
         [](Track& t) {
             Voice n = V(Wave::Noise, 2500, 600, 0, 0.6f, 0.6f);
             n.lowpass = 500, n.attack = 0.05f, n.release = 0.2f;
             t.Add(n, 21);
             Voice th = V(Wave::Sine, 90, 38, 0.05f, 0.35f, 0.8f);
             th.decay = 5, th.release = 0.2f;
             t.Add(th);
         }},
        {"slow_time", 1.0f,
         [](Track& t) {
             Voice v = V(Wave::Sine, 880, 180, 0, 0.8f, 0.5f);
             v.vibHz = 5, v.vibDepth = 0.05f, v.release = 0.15f;
             t.Add(v);
             // Half the sine's frequency at both ends with the same vibrato, so it shadows the
             // sine an octave lower as both slow down.
             Voice w = V(Wave::Triangle, 440, 90, 0, 0.8f, 0.3f);
             w.vibHz = 5, w.vibDepth = 0.05f, w.release = 0.15f;
             t.Add(w);
         }},
        {"boss_roar", 1.4f,
         [](Track& t) {
             // The 1.013 copy beats against the first, at about 1.6 Hz for 120 against 121.56 Hz,
             // which roughens the tone. The 0.49 copy adds weight slightly more than an octave
             // below.
             for (float det : {1.f, 1.013f, 0.49f}) {
                 Voice v = V(Wave::Saw, 120 * det, 65 * det, 0, 1.1f, 0.35f);
                 v.vibHz = 24, v.vibDepth = 0.09f, v.attack = 0.08f, v.release = 0.2f;
                 t.Add(v);
             }
             Voice n = V(Wave::Noise, 3000, 1500, 0, 1.1f, 0.4f);
             n.lowpass = 900, n.attack = 0.1f, n.release = 0.2f;
             t.Add(n, 23);
         }},
    };
    // Copies the rows to the end of the list, leaving those already there in place.
    list.insert(list.end(), std::begin(mine), std::end(mine));
}

}  // namespace sounds
