#pragma once
// The table the sound tool is driven by: every effect's name, length and
// maker, and the songs, in the order they are written.
#include <string>
#include <vector>

#include "Synth.h"

namespace sounds {

struct Sfx {
    std::string name;
    float len;  // seconds
    void (*make)(Track&);
};

// Each family of sounds adds its rows; Effects() lists them in writing order.
void AddGameSounds(std::vector<Sfx>& list);
void AddCombatSounds(std::vector<Sfx>& list);
void AddMechanicSounds(std::vector<Sfx>& list);
void AddBossSounds(std::vector<Sfx>& list);
const std::vector<Sfx>& Effects();

// A bar-by-bar tune: melody tokens "NOTE:steps" or "r:steps" (16th steps).
struct Song {
    std::string name;
    float bpm;
    std::vector<std::string> chords;  // one root+quality per bar, e.g. "Am", "C"
    std::vector<std::string> melody;  // one string per bar
    bool driving;                     // busier bass and drums
};
const std::vector<Song>& Songs();
// A whole song as one seamless loop.
Track MakeSong(const Song& s);

}  // namespace sounds
