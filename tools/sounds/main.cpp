// Synthesises the game's sound effects and looping music tracks as 22050 Hz
// mono 16-bit WAV files, all from one table (SoundTable.h; each family of
// sounds adds its rows).
// Usage: make_sounds <content-dir>
#include <cstdio>
#include <filesystem>

#include "SoundTable.h"

using namespace sounds;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_sounds <content-dir>\n");
        return 2;
    }
    std::filesystem::path dir = std::filesystem::path(argv[1]) / "audio";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // One loudness for every effect; the music sits a little under them.
    constexpr float kEffectPeak = 0.85f, kMusicPeak = 0.8f;
    bool ok = true;
    for (const Sfx& e : Effects()) {
        Track t(e.len);
        e.make(t);
        ok = WriteWav(dir / (e.name + ".wav"), t, kEffectPeak) && ok;
    }
    for (const Song& s : Songs()) ok = WriteWav(dir / (s.name + ".wav"), MakeSong(s), kMusicPeak) && ok;
    if (!ok) return 1;
    std::printf("make_sounds: wrote %zu effects and %zu songs to %s\n", Effects().size(), Songs().size(),
                dir.c_str());
    return 0;
}
