#pragma once
// The synthesiser every sound is made with: oscillator voices with pitch
// sweeps and envelopes, mixed into a track and written as 22050 Hz mono
// 16-bit WAV.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One synthesised note: an oscillator with an exponential pitch sweep,
// a linear attack and an exponential-ish release.
struct Voice {
    Wave wave = Wave::Square;
    float f0 = 440, f1 = -1;  // f1 < 0: no sweep
    float start = 0, dur = 0.1f;
    float vol = 0.5f;
    float attack = 0.005f, release = 0.05f;
    float duty = 0.5f;
    float vibHz = 0, vibDepth = 0;  // depth as a fraction of the pitch
    float decay = 0;                // extra exponential fade per second while held
    float lowpass = 0;              // one-pole cutoff in Hz for noise, 0 = off
};

// Seeded noise; the standard distributions differ between library versions.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return (s & 0xFFFFFF) / float(0x800000) - 1.f;
    }
};

struct Track {
    std::vector<float> s;
    bool loop = false;  // tails past the end wrap to the start
    explicit Track(float seconds, bool looping = false) : s(size_t(seconds * kRate), 0.f), loop(looping) {}
    void Add(const Voice& v, uint32_t seed = 1);
};

// Frequency of a note name such as "C#5" or "Bb3".
float Note(const std::string& name);
Voice V(Wave w, float f0, float f1, float start, float dur, float vol);
// Noise whoosh: a few bands of filtered noise whose cutoff rises and falls.
void Whoosh(Track& t, float start, float dur, float lo, float hi, float vol, uint32_t seed);
void Arp(Track& t, float start, float step, std::vector<std::string> notes, Wave w, float vol,
         float hold = 1.f);
// Normalised to peak; false (with a message) when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Track& t, float peak);

}  // namespace sounds
