// Synthesises the bosses' sounds (fire volley, boss hurt, boss defeat
// fanfare) as 22050 Hz mono 16-bit WAV files, with the same voices as
// make_sounds.
// Usage: make_boss_sounds <content-dir>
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

// Durations, pitch steps and filter cutoffs are turned into samples with this rate, and WriteWav
// puts it in the header, so a change here keeps pitch and length right.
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
    // The release follows dur, so a voice sounds for dur + release seconds.
    float attack = 0.005f, release = 0.05f;
    float duty = 0.5f;
    float vibHz = 0, vibDepth = 0;  // depth as a fraction of the pitch
    float decay = 0;                // extra exponential fade per second while held
    float lowpass = 0;              // one-pole cutoff in Hz for noise, 0 = off
};

// Xorshift generator that gives a noise voice a repeatable sequence. A state of zero would stay
// zero for good, so seed 0 becomes 1.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Scales the low 24 bits to the range from -1 up to, but not including, 1; 0x800000 gives
        // 0.
        return (s & 0xFFFFFF) / float(0x800000) - 1.f;
    }
};

struct Track {
    std::vector<float> s;
    bool loop = false;  // tails past the end wrap to the start
    explicit Track(float seconds, bool looping = false) : s(size_t(seconds * kRate), 0.f), loop(looping) {}

    // Mixes a voice in by adding to the samples already there, so voices may overlap. The sum may
    // pass 1, because WriteWav scales the whole track afterwards.
    void Add(const Voice& v, uint32_t seed = 1) {
        Rng rng(seed);
        float phase = 0, noise = 0, lp = 0;
        float total = v.dur + v.release;
        int n = int(total * kRate);
        int first = int(v.start * kRate);
        // Filter step per sample: 1800 Hz gives 1 - exp(-0.513), about 0.40, so lp moves 40% of
        // the way to x each time. Without a cutoff it is 1 and x passes unchanged.
        float lpA = v.lowpass > 0 ? 1.f - std::exp(-2 * kPi * v.lowpass / kRate) : 1.f;
        for (int i = 0; i < n; ++i) {
            float t = i / float(kRate);
            // The sweep moves by equal ratios in equal times: 140 to 55 Hz over 0.16 s is at about
            // 88 Hz after 0.08 s. Past dur the pitch stays at f1 through the release.
            float f =
                v.f1 > 0 ? v.f0 * std::pow(v.f1 / v.f0, std::min(1.f, t / std::max(1e-4f, v.dur))) : v.f0;
            if (v.vibHz > 0) f *= 1.f + v.vibDepth * std::sin(2 * kPi * v.vibHz * t);
            float prev = phase;
            // The phase is accumulated instead of computed from t, so sweeps and vibrato bend the
            // pitch without jumps in the wave.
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
                    // A random value is held until the phase wraps, so f0 sets how coarse the
                    // noise is: at 9000 Hz a value lasts two or three samples.
                    if (phase < prev || i == 0) noise = rng.Next();
                    x = noise;
                    break;
            }
            lp += (x - lp) * lpA;
            x = lp;
            float env = std::min(1.f, t / std::max(1e-4f, v.attack));
            if (t > v.dur) env *= std::max(0.f, 1.f - (t - v.dur) / std::max(1e-4f, v.release));
            // Time is capped at dur, so this fade stops where the release ramp takes over.
            if (v.decay > 0) env *= std::exp(-v.decay * std::min(t, v.dur));
            int at = first + i;
            if (loop) at %= int(s.size());
            // Samples outside the track are dropped, so a one-shot never grows past its length.
            if (at < 0 || at >= int(s.size())) continue;
            s[size_t(at)] += x * env * v.vol;
        }
    }
};

// Lets main carry on with the other effects after a failed write and still exit with 1.
bool gFailed = false;

void WriteWav(const std::filesystem::path& path, const Track& t, float peak = 0.7f) {
    // The tiny floor avoids a division by zero when the track is silent.
    float mx = 1e-6f;
    for (float x : t.s) mx = std::max(mx, std::fabs(x));
    float g = peak / mx;
    std::vector<int16_t> pcm(t.s.size());
    for (size_t i = 0; i < t.s.size(); ++i) {
        // Rounds off loud parts instead of clipping them. With peak 0.7 the loudest sample becomes
        // tanh(0.77) / tanh(1.1), about 0.81 of full scale.
        float x = std::tanh(t.s[i] * g * 1.1f) / std::tanh(1.1f);
        pcm[i] = int16_t(std::lround(std::clamp(x, -1.f, 1.f) * 32767));
    }
    // Short fades keep one-shots click free; loops must stay seamless.
    if (!t.loop) {
        // Ramps only the end, over about 3 ms, down to 0 on the last sample. The start relies on
        // each voice's attack.
        size_t fade = std::min<size_t>(pcm.size(), 64);
        for (size_t i = 0; i < fade; ++i)
            pcm[pcm.size() - 1 - i] = int16_t(pcm[pcm.size() - 1 - i] * (i / float(fade)));
    }
    std::ofstream o(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = uint32_t(pcm.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header, then the samples.
    u32(36 + bytes);
    o.write("WAVEfmt ", 8);
    u32(16);
    // PCM, one channel, sample rate, bytes per second, bytes per sample frame and bits per sample;
    // these must agree with each other and with the int16_t data.
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    o.write("data", 4);
    u32(bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    if (!o) {
        std::fprintf(stderr, "make_boss_sounds: cannot write %s\n", path.c_str());
        gFailed = true;
    }
}

Voice V(Wave w, float f0, float f1, float start, float dur, float vol) {
    Voice v;
    v.wave = w, v.f0 = f0, v.f1 = f1, v.start = start, v.dur = dur, v.vol = vol;
    return v;
}

// Noise whoosh: a few bands of filtered noise whose cutoff rises and falls.
void Whoosh(Track& t, float start, float dur, float lo, float hi, float vol, uint32_t seed) {
    const int steps = 12;
    for (int k = 0; k < steps; ++k) {
        // Slices start about 0.077 dur apart and last about 0.217 dur, so they overlap and blend.
        // The last ends near 1.07 dur, which is 0.48 s for a dur of 0.45.
        float u = k / float(steps - 1);
        float cut = lo + (hi - lo) * std::sin(u * kPi);
        Voice v = V(Wave::Noise, 9000, -1, start + u * dur * 0.85f, dur / steps * 1.6f,
                    vol * std::sin(u * kPi + 0.2f));
        v.lowpass = cut;
        v.attack = dur / steps;
        v.release = dur / steps;
        // Each slice gets its own seed, so overlapping slices don't repeat the same noise.
        t.Add(v, seed + k);
    }
}

// The track is created len seconds long before make fills it, so len must leave room for the
// releases that should be heard.
struct Sfx {
    std::string name;
    float len;
    void (*make)(Track&);
};

const std::vector<Sfx>& Effects() {
    static const std::vector<Sfx> list = {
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
                 // Notes start at 0.45, 0.56, 0.67 and 0.78 s, once the groan is in its release;
                 // the last is held longer.
                 Voice v = V(Wave::Square, notes[k], -1, 0.45f + k * 0.11f, k == 3 ? 0.4f : 0.1f, 0.3f);
                 v.duty = 0.25f, v.release = k == 3 ? 0.3f : 0.05f;
                 t.Add(v);
             }
         }},
    };
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_boss_sounds <content-dir>\n");
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "audio";
    std::error_code ec;
    // A directory that already exists is not an error here, so the tool can be run again.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_boss_sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sfx& e : Effects()) {
        Track t(e.len);
        e.make(t);
        WriteWav(dir / (e.name + ".wav"), t);
    }
    if (gFailed) return 1;
    std::printf("make_boss_sounds: wrote %zu effects to %s\n", Effects().size(), dir.c_str());
    return 0;
}
