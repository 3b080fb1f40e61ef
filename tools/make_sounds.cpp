// Synthesises the game's sound effects and two looping music tracks as
// 22050 Hz mono 16-bit WAV files.
// Usage: make_sounds <content-dir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Mixes every sound from simple oscillator notes added into a float buffer. An effect is a
// function that fills a Track through Track::Add, directly or by way of Whoosh and Arp; a song is
// text that MakeSong turns into melody, bass, arpeggio and drum notes on a looping Track. WriteWav
// then scales the finished buffer to a common peak, converts it to 16 bits and saves it. Levels
// may therefore pass 1 while mixing, and volumes only matter relative to others in the same track.
// A failed write sets a flag that main checks after all files have been tried.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One synthesised note: an oscillator with an exponential pitch sweep,
// a linear attack and an exponential-ish release.
struct Voice {
    Wave wave = Wave::Square;
    float f0 = 440, f1 = -1;  // f1 < 0: no sweep
    // Both in seconds. dur is the held part only; the release follows it, so a note lasts dur +
    // release.
    float start = 0, dur = 0.1f;
    float vol = 0.5f;
    float attack = 0.005f, release = 0.05f;
    // Share of each cycle a square wave spends high; smaller values sound thinner. Other waves
    // ignore it.
    float duty = 0.5f;
    float vibHz = 0, vibDepth = 0;  // depth as a fraction of the pitch
    float decay = 0;                // extra exponential fade per second while held
    float lowpass = 0;              // one-pole cutoff in Hz for noise, 0 = off
};

struct Rng {
    uint32_t s;
    // Zero would keep a xorshift generator at zero, so that seed is replaced by 1.
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps 24 random bits to the range from -1 up to, but not including, 1.
        return (s & 0xFFFFFF) / float(0x800000) - 1.f;
    }
};

struct Track {
    std::vector<float> s;
    bool loop = false;  // tails past the end wrap to the start
    explicit Track(float seconds, bool looping = false) : s(size_t(seconds * kRate), 0.f), loop(looping) {}

    void Add(const Voice& v, uint32_t seed = 1) {
        Rng rng(seed);
        float phase = 0, noise = 0, lp = 0;
        float total = v.dur + v.release;
        int n = int(total * kRate);
        int first = int(v.start * kRate);
        // Turns the cutoff into the step of a one-pole filter: 3500 Hz gives 1 - exp(-0.997),
        // about 0.63. A step of 1 passes the signal through unchanged. The filter applies to
        // whichever wave the voice uses.
        float lpA = v.lowpass > 0 ? 1.f - std::exp(-2 * kPi * v.lowpass / kRate) : 1.f;
        for (int i = 0; i < n; ++i) {
            float t = i / float(kRate);
            // Sweeps by equal ratios per unit of time, which the ear hears as an even glide. From
            // 280 to 640 Hz over 0.15 s, the pitch at 0.075 s is sqrt(280 * 640), about 423 Hz.
            // Past dur it stays at f1.
            float f =
                v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, std::min(1.f, t / std::max(1e-4f, v.dur))) : v.f0;
            if (v.vibHz > 0) f *= 1.f + v.vibDepth * std::sin(2 * kPi * v.vibHz * t);
            float prev = phase;
            // Accumulates phase step by step instead of computing it from t, so the wave stays
            // continuous while sweep and vibrato change the frequency.
            phase += f / kRate;
            phase -= std::floor(phase);
            float x = 0;
            switch (v.wave) {
                case Wave::Sine:
                    x = std::sin(2 * kPi * phase);
                    break;
                case Wave::Square:
                    x = phase < v.duty ? 1.f : -1.f;
                    break;
                case Wave::Saw:
                    x = 2 * phase - 1;
                    break;
                case Wave::Triangle:
                    x = 4 * std::fabs(phase - 0.5f) - 1;
                    break;
                case Wave::Noise:
                    // Holds one random value until the phase wraps, so the pitch sets how coarse
                    // the noise is: at 9000 Hz a new value comes about every 2.45 samples. The
                    // wrap shows as a drop in phase, which needs a frequency below kRate.
                    if (phase < prev || i == 0) noise = rng.Next();
                    x = noise;
                    break;
            }
            lp += (x - lp) * lpA;
            x = lp;
            // Rises from zero, so a note starts without a click; the 1e-4 floor allows an attack
            // of zero.
            float env = std::min(1.f, t / std::max(1e-4f, v.attack));
            if (t > v.dur) env *= std::max(0.f, 1.f - (t - v.dur) / std::max(1e-4f, v.release));
            // Time stops counting at dur, so the release fades from the level reached there. In
            // the jump sound a decay of 6 over 0.15 s leaves exp(-0.9), about 0.41.
            if (v.decay > 0) env *= std::exp(-v.decay * std::min(t, v.dur));
            int at = first + i;
            // On a loop, the tail of a last-bar note sounds over the first bar, so the repeat has
            // no gap. The modulo needs a track of at least one sample.
            if (loop) at %= int(s.size());
            // On a one-shot, whatever runs past the end is dropped, so the track length must leave
            // room for the last release.
            if (at < 0 || at >= int(s.size())) continue;
            s[size_t(at)] += x * env * v.vol;
        }
    }
};

// Expects a capital letter A to G, an optional # or b, and an octave number; the letter is not
// checked, and stoi throws if the number is missing. A4 gives 9 + 12 * 5 = 69 and so 440 Hz, and
// each step up multiplies by the twelfth root of 2.
float Note(const std::string& name) {
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semi = semis[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') ++semi, ++i;
    if (i < name.size() && name[i] == 'b') --semi, ++i;
    int oct = std::stoi(name.substr(i));
    int midi = 12 * (oct + 1) + semi;
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

bool gFailed = false;

void WriteWav(const std::filesystem::path& path, const Track& t, float peak = 0.7f) {
    // The small floor keeps a silent track from dividing by zero.
    float mx = 1e-6f;
    for (float x : t.s) mx = std::max(mx, std::fabs(x));
    float g = peak / mx;
    std::vector<int16_t> pcm(t.s.size());
    for (size_t i = 0; i < t.s.size(); ++i) {
        // Soft saturation scaled so that 1 maps to 1. It lifts quieter samples, so the loudest one
        // ends above the requested peak: 0.7 becomes tanh(0.77) / tanh(1.1), about 0.81.
        float x = std::tanh(t.s[i] * g * 1.1f) / std::tanh(1.1f);
        pcm[i] = int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767));
    }
    // Short fades keep one-shots click free; loops must stay seamless.
    if (!t.loop) {
        // Covers the last 64 samples, about 3 ms, counting back from the end: the final sample
        // becomes 0 and the 64th from the end keeps 63/64. Shorter tracks fade over their whole
        // length.
        size_t fade = std::min<size_t>(pcm.size(), 64);
        for (size_t i = 0; i < fade; ++i)
            pcm[pcm.size() - 1 - i] = int16_t(pcm[pcm.size() - 1 - i] * (i / float(fade)));
    }
    std::ofstream o(path, std::ios::binary);
    // Writes the bytes in the machine's own order, while WAV expects little-endian, so the tool
    // has to run on a little-endian host. The same holds for the samples.
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(pcm.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes: 4 for the WAVE tag, 24 for the
    // format chunk and 8 for the data header, plus the samples.
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second: one channel of two-byte samples. Changing channels or sample width means
    // changing this, the block size and the bit depth together.
    u32(kRate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    // A stream stays failed once something goes wrong, so this one test covers opening and all the
    // writes.
    if (!o) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
        gFailed = true;
    }
}

// Sets the fields that nearly all sounds need and leaves the rest at their defaults; pass -1 as f1
// for a steady pitch.
Voice V(Wave w, float f0, float f1, float start, float dur, float vol) {
    Voice v;
    v.wave = w, v.f0 = f0, v.f1 = f1, v.start = start, v.dur = dur, v.vol = vol;
    return v;
}

// Noise whoosh: a few bands of filtered noise whose cutoff rises and falls.
void Whoosh(Track& t, float start, float dur, float lo, float hi, float vol, uint32_t seed) {
    const int steps = 12;
    for (int k = 0; k < steps; ++k) {
        float u = k / float(steps - 1);
        // The cutoff starts at lo, peaks near the middle and returns to lo. For the sword, 600 to
        // 5200 Hz, the sixth of the twelve bands reaches about 5150 Hz.
        float cut = lo + (hi - lo) * std::sin(u * kPi);
        // The bands start over 85 percent of dur and each lasts longer than the gap to the next,
        // so they blend into one sweep. The 0.2 offset keeps the first band audible; the last gets
        // a slightly negative volume, which only inverts the noise.
        Voice v = V(Wave::Noise, 9000, -1, start + u * dur * 0.85f, dur / steps * 1.6f,
                    vol * std::sin(u * kPi + 0.2f));
        v.lowpass = cut;
        v.attack = dur / steps;
        v.release = dur / steps;
        // A different seed per band; with the same seed the overlapping bands would repeat the
        // same random values.
        t.Add(v, seed + k);
    }
}

void Arp(Track& t, float start, float step, std::vector<std::string> notes, Wave w, float vol,
         float hold = 1.f) {
    for (size_t i = 0; i < notes.size(); ++i) {
        // A hold above 1 makes neighbouring notes overlap. In the star sound, 0.07 s steps with
        // hold 1.4 keep each note for 0.098 s before its release.
        Voice v = V(w, Note(notes[i]), -1, start + i * step, step * hold, vol);
        v.release = 0.04f;
        v.duty = 0.25f;
        t.Add(v);
    }
}

struct Sfx {
    std::string name;
    // Buffer length in seconds. It has to reach the end of the latest release: the star's last
    // voice ends at 0.35 + 0.2 + 0.15 = 0.7 s, exactly its length.
    float len;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*make)(Track&);
};

// The name becomes the WAV file name, so two effects may not share one. The table is built on the
// first call and reused afterwards.
const std::vector<Sfx>& Effects() {
    static const std::vector<Sfx> list = {
        {"jump", 0.22f,
         [](Track& t) {
             Voice v = V(Wave::Square, 280, 640, 0, 0.15f, 0.5f);
             v.duty = 0.25f, v.decay = 6;
             t.Add(v);
         }},
        {"double_jump", 0.26f,
         [](Track& t) {
             Voice v = V(Wave::Square, 420, 900, 0, 0.1f, 0.45f);
             v.duty = 0.25f;
             t.Add(v);
             // V returns a fresh voice, so the duty set for the first hop does not carry over and
             // is given again.
             v = V(Wave::Square, 640, 1300, 0.08f, 0.12f, 0.4f);
             v.duty = 0.125f, v.decay = 8;
             t.Add(v);
         }},
        {"sword_swing", 0.25f,
         [](Track& t) {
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
             // Starts at the moment the first note's held part ends, which makes the two sound
             // like one quick upward step.
             Voice b = V(Wave::Square, Note("E6"), -1, 0.06f, 0.2f, 0.35f);
             b.decay = 9, b.release = 0.04f;
             t.Add(b);
         }},
        {"star", 0.7f,
         [](Track& t) {
             Arp(t, 0, 0.07f, {"C6", "E6", "G6", "C7", "E7"}, Wave::Square, 0.3f, 1.4f);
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
             Voice s = V(Wave::Sine, 360, 1040, 0, 0.45f, 0.3f);
             s.vibHz = 14, s.vibDepth = 0.1f;
             t.Add(s);
         }},
        {"shield", 0.7f,
         [](Track& t) {
             // The three tones stand in the ratio 2:3:4 and all rise by half, so the chord keeps
             // its shape while it climbs.
             for (float f : {440.f, 660.f, 880.f}) {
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
             const char* notes[] = {"B4", "A#4", "A4", "G#4"};
             for (int i = 0; i < 4; ++i) {
                 // Four falling semitones 0.15 s apart fill the first 0.6 s, which is where the
                 // long slide below begins. Changing the spacing means moving that start as well.
                 Voice v = V(Wave::Square, Note(notes[i]), -1, i * 0.15f, 0.12f, 0.35f);
                 v.release = 0.03f;
                 t.Add(v);
             }
             Voice d = V(Wave::Square, Note("G4"), Note("G2"), 0.6f, 0.6f, 0.4f);
             d.vibHz = 8, d.vibDepth = 0.04f, d.release = 0.15f;
             t.Add(d);
             Voice b = V(Wave::Triangle, Note("G2"), Note("G1"), 0.6f, 0.6f, 0.4f);
             t.Add(b);
         }},
        {"checkpoint", 0.6f,
         [](Track& t) {
             Arp(t, 0, 0.08f, {"G5", "C6", "E6"}, Wave::Square, 0.3f);
             Voice v = V(Wave::Sine, Note("G6"), -1, 0.24f, 0.1f, 0.35f);
             v.release = 0.25f;
             t.Add(v);
         }},
        {"victory", 2.0f,
         [](Track& t) {
             Arp(t, 0, 0.13f, {"C5", "E5", "G5", "C6", "G5", "C6"}, Wave::Square, 0.3f, 0.9f);
             // The run above places six notes 0.13 s apart and is over at about 0.8 s, just as
             // this chord comes in.
             for (const char* n : {"C6", "E6", "G6"}) {
                 Voice v = V(Wave::Square, Note(n), -1, 0.8f, 0.8f, 0.18f);
                 v.duty = 0.25f, v.release = 0.3f, v.vibHz = 6, v.vibDepth = 0.01f;
                 t.Add(v);
             }
             Arp(t, 0, 0.26f, {"C3", "G3", "E3", "G3"}, Wave::Triangle, 0.4f, 0.9f);
             Voice b = V(Wave::Triangle, Note("C3"), -1, 0.8f, 0.8f, 0.45f);
             b.release = 0.3f;
             t.Add(b);
         }},
        {"fail", 1.6f,
         [](Track& t) {
             const char* notes[] = {"G4", "F#4", "F4", "E4"};
             for (int i = 0; i < 4; ++i) {
                 Voice v = V(Wave::Square, Note(notes[i]), -1, i * 0.3f, i == 3 ? 0.5f : 0.26f, 0.3f);
                 v.duty = 0.25f, v.release = 0.1f;
                 // The comma joins both assignments into one statement, so the vibrato speed and
                 // depth both belong to the last, longer note only.
                 if (i == 3) v.vibHz = 5, v.vibDepth = 0.02f;
                 t.Add(v);
                 // A quarter of the frequency is two octaves lower.
                 Voice b = V(Wave::Triangle, Note(notes[i]) / 4, -1, i * 0.3f, 0.26f, 0.35f);
                 t.Add(b);
             }
         }},
        {"revive", 1.0f,
         [](Track& t) {
             Voice v = V(Wave::Sine, 220, 1320, 0, 0.6f, 0.4f);
             v.vibHz = 10, v.vibDepth = 0.03f, v.release = 0.1f;
             t.Add(v);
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
                 // Five short clicks between 0.05 and 0.27 s suggest falling splinters; each gets
                 // its own seed so that they don't sound identical.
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
             // The thud begins at 0.45 s, when the held part of the creak and rumble ends, as if
             // the door had just landed.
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
             Voice w = V(Wave::Triangle, 440, 90, 0, 0.8f, 0.3f);
             w.vibHz = 5, w.vibDepth = 0.05f, w.release = 0.15f;
             t.Add(w);
         }},
        {"boss_roar", 1.4f,
         [](Track& t) {
             // The second saw is 1.3 percent sharp, so it beats slowly against the first, and the
             // third lies just under an octave below.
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
    return list;
}

// ---------------------------------------------------------------- music

// A bar-by-bar tune: melody tokens "NOTE:steps" or "r:steps" (16th steps).
struct Song {
    std::string name;
    float bpm;
    std::vector<std::string> chords;  // one root+quality per bar, e.g. "Am", "C"
    // MakeSong indexes this by chord number, so it needs at least as many bars as chords. The
    // steps in a bar should add up to 16.
    std::vector<std::string> melody;  // one string per bar
    bool driving;                     // busier bass and drums
};

// Returns root, third and fifth as names that Note can read. "Am" at octave 2 gives A2, C3 and E3:
// offsets 9, 12 and 16 from C, where each full 12 raises the octave. Only sharps are understood,
// and a root that isn't in the table falls back to C.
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

void MakeSong(const std::filesystem::path& dir, const Song& s) {
    // Length of a sixteenth note in seconds, a quarter of a beat: 0.125 at 120 bpm and 0.1 at 150.
    float step = 60.f / s.bpm / 4;
    int bars = int(s.chords.size());
    // Looping, so the releases of the last bar wrap into the first. Twelve bars at 120 bpm come to
    // 24 s.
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
            if (n != "r") {
                // Sounds for 85 percent of its slot, which leaves a small gap so that repeated
                // notes are heard separately.
                Voice v = V(Wave::Square, Note(n), -1, b0 + at * step, len * step * 0.85f, 0.22f);
                v.duty = s.driving ? 0.25f : 0.5f;
                v.release = 0.04f;
                v.decay = s.driving ? 1.5f : 2.5f;
                // Only notes of four steps or more get vibrato; on shorter ones the depth is zero.
                v.vibHz = 5.5f, v.vibDepth = len >= 4 ? 0.006f : 0;
                t.Add(v);
            }
            // Rests move the position forward too; they only skip the voice.
            at += len;
        }
        // Only a warning: the song is still written and the exit code is unaffected. The next bar
        // starts from its own b0, so a miscounted bar does not shift the ones after it.
        if (at != 16)
            std::fprintf(stderr, "make_sounds: %s bar %d has %d steps\n", s.name.c_str(), b + 1, at);
        auto chord = ChordNotes(s.chords[size_t(b)], 2);
        auto arp = ChordNotes(s.chords[size_t(b)], 4);
        // Bass.
        for (int q = 0; q < (s.driving ? 8 : 4); ++q) {
            int len = s.driving ? 2 : 4;
            // The calm style plays four quarter notes: root, root, fifth, root. The driving one
            // plays eight eighths on the root, and the next line lifts every second one by an
            // octave.
            std::string n = chord[!s.driving && q == 2 ? 2 : 0];
            float f = Note(n) * (s.driving && q % 2 ? 2.f : 1.f);
            Voice v = V(Wave::Triangle, f, -1, b0 + q * len * step, len * step * 0.8f, 0.45f);
            v.release = 0.03f;
            t.Add(v);
        }
        // Arpeggio.
        for (int k = 0; k < 16; k += s.driving ? 2 : 1) {
            // With this skip both styles play on the eight even steps.
            if (!s.driving && k % 2) continue;
            // Eight notes cycle through a three-note chord as 0 1 2 0 1 2 0 1, and the pattern
            // starts again with each bar.
            Voice v = V(Wave::Square, Note(arp[size_t((k / 2) % 3)]), -1, b0 + k * step, step * 0.6f, 0.06f);
            v.duty = 0.125f, v.release = 0.02f;
            t.Add(v);
        }
        // Drums.
        for (int k = 0; k < 16; ++k) {
            float st = b0 + k * step;
            // Kick on the first and third beat, with an extra one two steps after the third in the
            // driving style.
            if (k % 8 == 0 || (s.driving && k == 10)) {
                Voice kick = V(Wave::Sine, 150, 45, st, 0.1f, 0.6f);
                kick.release = 0.03f;
                t.Add(kick);
            }
            if (s.driving && (k == 4 || k == 12)) {
                Voice sn = V(Wave::Noise, 7000, -1, st, 0.07f, 0.3f);
                sn.lowpass = 4000, sn.release = 0.05f;
                // Bar and step go into the seed so that the hits differ. The hats count from 500,
                // above the snare seeds of the songs listed here, which keeps the two apart.
                t.Add(sn, uint32_t(100 + b * 16 + k));
            }
            // Hats fall on the even steps in the driving style and on the odd steps, between the
            // other parts, in the calm one.
            if (k % 2 == (s.driving ? 0 : 1) || (s.driving && k % 4 == 2)) {
                Voice h = V(Wave::Noise, 11000, -1, st, 0.015f, s.driving ? 0.1f : 0.07f);
                h.release = 0.02f;
                t.Add(h, uint32_t(500 + b * 16 + k));
            }
        }
    }
    WriteWav(dir / (s.name + ".wav"), t, 0.8f);
}

// Chords and melody are parallel lists, so a bar has to be added to or removed from both. The name
// becomes the WAV file name.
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sounds <content-dir>\n");
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "audio";
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, so the message can name the
    // directory. An existing directory is not an error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sfx& e : Effects()) {
        // A new buffer per effect, so each one is brought to the same peak on its own.
        Track t(e.len);
        e.make(t);
        WriteWav(dir / (e.name + ".wav"), t);
    }
    for (const Song& s : Songs()) MakeSong(dir, s);
    // Checked only after effects and songs are done, so one unwritable file does not hold back the
    // others but still fails the run.
    if (gFailed) return 1;
    std::printf("make_sounds: wrote %zu effects and %zu songs to %s\n", Effects().size(), Songs().size(),
                dir.c_str());
    return 0;
}
