// The two looping music tracks, each written bar by bar: melody, bass,
// arpeggio and drums over one chord a bar.
#include <cstdio>
#include <sstream>

#include "SoundTable.h"

namespace sounds {

namespace {

// Spells a triad from a chord name, starting at the given octave. Notes that pass B wrap to the
// next octave: "Am" at octave 2 has root index 9, giving 9, 12 and 16, so A2, C3 and E3. Roots use
// sharps only, and one that matches no name falls back to C.
std::vector<std::string> ChordNotes(const std::string& c, int oct) {
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    std::string root = c.substr(0, c.size() > 1 && c[1] == '#' ? 2 : 1);
    bool minor = c.size() > root.size() && c[root.size()] == 'm';
    int r = 0;
    for (int i = 0; i < 12; ++i)
        if (root == names[i]) r = i;
    std::vector<std::string> out;
    for (int iv : {0, minor ? 3 : 4, 7}) {
        int s = r + iv;
        out.push_back(std::string(names[s % 12]) + std::to_string(oct + s / 12));
    }
    return out;
}

}  // namespace

// Renders the bars in turn, mixing four parts into one track. The melody needs at least as many
// bars as there are chords, since the chord count sets the length and indexes both lists.
Track MakeSong(const Song& s) {
    // Length of a sixteenth in seconds: at 120 bpm 60 / 120 / 4 = 0.125, so a bar lasts 2 s.
    float step = 60.f / s.bpm / 4;
    int bars = int(s.chords.size());
    Track t(bars * 16 * step, true);
    for (int b = 0; b < bars; ++b) {
        float b0 = b * 16 * step;
        // Melody.
        std::istringstream in(s.melody[size_t(b)]);
        std::string tok;
        int at = 0;
        while (in >> tok) {
            size_t colon = tok.find(':');
            std::string n = tok.substr(0, colon);
            int len = std::stoi(tok.substr(colon + 1));
            // A rest adds no voice but still moves the position on below.
            if (n != "r") {
                Voice v = V(Wave::Square, Note(n), -1, b0 + at * step, len * step * 0.85f, 0.22f);
                v.duty = s.driving ? 0.25f : 0.5f;
                v.release = 0.04f;
                v.decay = s.driving ? 1.5f : 2.5f;
                // Only notes of four steps or more get vibrato.
                v.vibHz = 5.5f, v.vibDepth = len >= 4 ? 0.006f : 0;
                t.Add(v);
            }
            at += len;
        }
        // A bar that does not add up to 16 steps is reported and still rendered. The next bar
        // starts on time regardless, because b0 comes from the bar number.
        if (at != 16)
            std::fprintf(stderr, "make_sounds: %s bar %d has %d steps\n", s.name.c_str(), b + 1, at);
        auto chord = ChordNotes(s.chords[size_t(b)], 2);
        auto arp = ChordNotes(s.chords[size_t(b)], 4);
        // Bass.
        for (int q = 0; q < (s.driving ? 8 : 4); ++q) {
            int len = s.driving ? 2 : 4;
            // The calm style plays four quarters, root, root, fifth, root. The driving style plays
            // eight eighths on the root, every second one an octave up.
            std::string n = chord[!s.driving && q == 2 ? 2 : 0];
            float f = Note(n) * (s.driving && q % 2 ? 2.f : 1.f);
            Voice v = V(Wave::Triangle, f, -1, b0 + q * len * step, len * step * 0.8f, 0.45f);
            v.release = 0.03f;
            t.Add(v);
        }
        // Arpeggio.
        for (int k = 0; k < 16; k += s.driving ? 2 : 1) {
            // Both styles therefore play on the eight even steps, cycling through the three chord
            // notes and restarting at each bar.
            if (!s.driving && k % 2) continue;
            Voice v = V(Wave::Square, Note(arp[size_t((k / 2) % 3)]), -1, b0 + k * step, step * 0.6f, 0.06f);
            v.duty = 0.125f, v.release = 0.02f;
            t.Add(v);
        }
        // Drums.
        for (int k = 0; k < 16; ++k) {
            float st = b0 + k * step;
            if (k % 8 == 0 || (s.driving && k == 10)) {
                Voice kick = V(Wave::Sine, 150, 45, st, 0.1f, 0.6f);
                kick.release = 0.03f;
                t.Add(kick);
            }
            if (s.driving && (k == 4 || k == 12)) {
                Voice sn = V(Wave::Noise, 7000, -1, st, 0.07f, 0.3f);
                sn.lowpass = 4000, sn.release = 0.05f;
                // The bar and step go into the seed, so each hit asks for its own noise. The
                // hi-hat counts from 500, clear of the snare's seeds in these songs.
                t.Add(sn, uint32_t(100 + b * 16 + k));
            }
            // The hi-hat falls on the even steps when driving and on the odd ones otherwise.
            if (k % 2 == (s.driving ? 0 : 1) || (s.driving && k % 4 == 2)) {
                Voice h = V(Wave::Noise, 11000, -1, st, 0.015f, s.driving ? 0.1f : 0.07f);
                h.release = 0.02f;
                t.Add(h, uint32_t(500 + b * 16 + k));
            }
        }
    }
    return t;
}

// Built once on the first call. Each melody string must total 16 steps, as in F5:3 E5:3 C5:2 A4:4
// C5:4.
const std::vector<Song>& Songs() {
    static const std::vector<Song> songs = {
        {"music_menu",
         120,
         {"C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "C", "G"},
         {"E5:4 G5:4 C6:4 G5:4", "A5:4 E5:4 C5:6 r:2", "F5:4 A5:4 C6:4 A5:2 G5:2", "G5:8 D5:4 B4:4",
          "E5:2 F5:2 G5:4 E5:4 C5:4", "A4:4 C5:4 E5:4 A5:4", "A5:4 G5:4 F5:4 E5:4", "D5:8 G5:8",
          "C6:4 A5:4 F5:4 A5:4", "B5:4 G5:4 D5:4 G5:4", "C6:6 B5:2 G5:4 E5:4", "D5:4 F5:4 G5:4 B5:4"},
         false},
        {"music_level",
         150,
         {"Am", "F", "C", "G", "Am", "F", "C", "G", "Am", "F", "C", "G", "Am", "F", "C", "G"},
         {"A4:2 C5:2 E5:2 A5:2 G5:2 E5:2 C5:2 E5:2", "F5:3 E5:3 C5:2 A4:4 C5:4",
          "G4:2 C5:2 E5:2 G5:2 E5:4 C5:4", "D5:4 B4:4 G4:4 B4:2 D5:2", "A5:3 G5:3 E5:2 A5:3 G5:3 E5:2",
          "F5:2 G5:2 A5:4 C6:4 A5:4", "G5:3 E5:3 C5:2 E5:4 G5:4", "B5:6 A5:2 G5:4 D5:4",
          "E6:4 D6:2 C6:2 B5:4 A5:4", "C6:4 A5:4 F5:4 A5:4", "G5:4 E5:2 G5:2 C6:4 G5:4",
          "B5:4 D6:4 B5:4 G5:4", "A5:2 A5:2 C6:2 A5:2 E5:4 A5:4", "F5:2 F5:2 A5:2 F5:2 C5:4 F5:4",
          "E5:2 G5:2 C6:2 G5:2 E5:2 G5:2 C6:2 E6:2", "D6:4 B5:4 G5:2 A5:2 B5:4"},
         true},
    };
    return songs;
}

}  // namespace sounds
