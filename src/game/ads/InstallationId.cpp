/*
 * Supplies an identifier of 32 hexadecimal digits for this installation, created on first use and
 * then read back from the preferences.
 */
#include "game/ads/InstallationId.h"

#include <random>

#include "engine/prefs/Prefs.h"

namespace game {

// Accepts just the form Get writes. Lower-case digits fail too, so such a stored value is replaced
// by a new identifier.
bool InstallationId::IsWellFormed(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

std::string InstallationId::Get(engine::Prefs& prefs) {
    std::string id = prefs.GetString(kKey);
    if (IsWellFormed(id)) return id;
    // Not the world's seeded source: two installations must not share one.
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789ABCDEF";
    id.clear();
    for (int i = 0; i < 8; ++i) {
        unsigned word = entropy();
        // Takes the low 16 bits of each word, lowest digit first: a word ending in 1A2B adds
        // "B2A1". Eight words of four digits give the 32 that IsWellFormed demands.
        for (int k = 0; k < 4; ++k, word >>= 4) id += kHex[word & 0xF];
    }
    prefs.SetString(kKey, id);
    return id;
}

}  // namespace game
