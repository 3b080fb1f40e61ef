/*
 * Turns voices into samples and samples into WAV files. V fills in a Voice, and Track::Add renders
 * it and sums it into the track's buffer, so voices may overlap and be added in any order. Whoosh
 * and Arp are built from many such voices. WriteWav comes last, since it needs the finished mix to
 * find the peak it scales by.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace sounds {

void Track::Add(const Voice& v, uint32_t seed) {
    Rng rng(seed);
    float phase = 0, noise = 0, lp = 0;
    float total = v.dur + v.release;
    int n = int(total * kRate);
    int first = int(v.start * kRate);
    // One-pole filter coefficient. Without a lowpass it is 1, which passes the sample through
    // unchanged.
    float lpA = v.lowpass > 0 ? 1.f - std::exp(-2 * kPi * v.lowpass / kRate) : 1.f;
    for (int i = 0; i < n; ++i) {
        float t = i / float(kRate);
        // A positive f1 glides by equal ratios, so the pitch moves evenly to the ear, then holds
        // through the release. Otherwise the pitch stays at f0.
        float f = v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, std::min(1.f, t / std::max(1e-4f, v.dur))) : v.f0;
        if (v.vibHz > 0) f *= 1.f + v.vibDepth * std::sin(2 * kPi * v.vibHz * t);
        float prev = phase;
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
                // A new random level is drawn once per cycle, when the phase wraps, and held in
                // between.
                if (phase < prev || i == 0) noise = rng.Next();
                x = noise;
                break;
        }
        lp += (x - lp) * lpA;
        x = lp;
        float env = std::min(1.f, t / std::max(1e-4f, v.attack));
        if (t > v.dur) env *= std::max(0.f, 1.f - (t - v.dur) / std::max(1e-4f, v.release));
        // Decay stops at the end of dur, leaving the release to bring the level to zero.
        if (v.decay > 0) env *= std::exp(-v.decay * std::min(t, v.dur));
        int at = first + i;
        // In a loop, a tail that runs past the end is mixed into the beginning, which hides the
        // seam.
        if (loop) at %= int(s.size());
        if (at < 0 || at >= int(s.size())) continue;
        s[size_t(at)] += x * env * v.vol;
    }
}

// Needs a capital A to G, an optional # or b, then an octave number. A4 gives 12 * 5 + 9 = 69, so
// 440 Hz.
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

bool WriteWav(const std::filesystem::path& path, const Track& t, float peak) {
    // The tiny starting value avoids a division by zero on a silent track.
    float mx = 1e-6f;
    for (float x : t.s) mx = std::max(mx, std::fabs(x));
    float g = peak / mx;
    std::vector<int16_t> pcm(t.s.size());
    for (size_t i = 0; i < t.s.size(); ++i) {
        // Soft limiting that still maps 1 to 1: it lifts quieter samples, so 0.5 becomes about
        // 0.63.
        float x = std::tanh(t.s[i] * g * 1.1f) / std::tanh(1.1f);
        pcm[i] = int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767));
    }
    // Short fades keep one-shots click free; loops must stay seamless.
    if (!t.loop) {
        size_t fade = std::min<size_t>(pcm.size(), 64);
        // Works backwards from the last sample, which becomes exactly 0.
        for (size_t i = 0; i < fade; ++i)
            pcm[pcm.size() - 1 - i] = int16_t(pcm[pcm.size() - 1 - i] * (i / float(fade)));
    }
    std::ofstream o(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which matches WAV on a little-endian machine.
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(pcm.size() * 2);
    o.write("RIFF", 4);
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    // A failed open leaves the stream failed through the writes, so it is caught here.
    if (!o) {
        std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

Voice V(Wave w, float f0, float f1, float start, float dur, float vol) {
    Voice v;
    v.wave = w, v.f0 = f0, v.f1 = f1, v.start = start, v.dur = dur, v.vol = vol;
    return v;
}

void Whoosh(Track& t, float start, float dur, float lo, float hi, float vol, uint32_t seed) {
    const int steps = 12;
    for (int k = 0; k < steps; ++k) {
        float u = k / float(steps - 1);
        // Runs from lo to hi at the middle and back to lo. A hi below lo gives a dip instead.
        float cut = lo + (hi - lo) * std::sin(u * kPi);
        // Grains last longer than the gap between them, so they blend. The last one fades out
        // about 7% after dur, which the track must leave room for.
        Voice v = V(Wave::Noise, 9000, -1, start + u * dur * 0.85f, dur / steps * 1.6f,
                    vol * std::sin(u * kPi + 0.2f));
        v.lowpass = cut;
        v.attack = dur / steps;
        v.release = dur / steps;
        t.Add(v, seed + k);
    }
}

void Arp(Track& t, float start, float step, std::vector<std::string> notes, Wave w, float vol, float hold) {
    for (size_t i = 0; i < notes.size(); ++i) {
        // A hold above 1 makes a note run into the next one.
        Voice v = V(w, Note(notes[i]), -1, start + i * step, step * hold, vol);
        v.release = 0.04f;
        v.duty = 0.25f;
        t.Add(v);
    }
}

}  // namespace sounds
