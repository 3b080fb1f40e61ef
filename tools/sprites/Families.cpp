#include "SpriteTable.h"

namespace sprites {

const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"hero", AddHero},       {"enemies", AddEnemies}, {"projectiles", AddProjectiles},
        {"pickups", AddPickups}, {"objects", AddObjects}, {"backgrounds", AddBackgrounds},
        {"effects", AddEffects}, {"ui", AddUi},           {"tiles", AddTiles},
        {"options", AddOptions},
    };
    return families;
}

}  // namespace sprites
