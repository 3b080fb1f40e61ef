#include "SpriteTable.h"

namespace sprites {

// Combat first and mechanics last keep sprites.json in the order it shipped in.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"attackers", AddAttackers},
        {"combat", AddCombat},
        {"hero", AddHero},
        {"enemies", AddEnemies},
        {"projectiles", AddProjectiles},
        {"pickups", AddPickups},
        {"objects", AddObjects},
        {"backgrounds", AddBackgrounds},
        {"effects", AddEffects},
        {"ui", AddUi},
        {"tiles", AddTiles},
        {"mechanics", AddMechanics},
        {"options", AddOptions},
    };
    return families;
}

}  // namespace sprites
