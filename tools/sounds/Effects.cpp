/*
 * Joins the four families' rows in a fixed order, once, on the first call to Effects().
 */
#include "SoundTable.h"

namespace sounds {

const std::vector<Sfx>& Effects() {
    static const std::vector<Sfx> list = [] {
        std::vector<Sfx> l;
        AddGameSounds(l);
        AddCombatSounds(l);
        AddMechanicSounds(l);
        AddBossSounds(l);
        return l;
    }();
    return list;
}

}  // namespace sounds
