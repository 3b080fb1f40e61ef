/*
 * Builds the strings that name a level from a shared prefix and the level number.
 */
#include "game/state/LevelKeys.h"

#include "game/state/TAG.h"
#include "game/state/UtilsLocal.h"

namespace game {

std::string LevelKeys::ProfileEntry(int level) {
    return std::string(TAG::LEVEL) + std::to_string(level);
}
std::string LevelKeys::StarKey(int level) {
    return std::string(UtilsLocal::STARLEVEL) + std::to_string(level);
}
// The space sets scene names apart from ProfileEntry's strings.
std::string LevelKeys::SceneName(int level) {
    return std::string(TAG::LEVEL) + " " + std::to_string(level);
}

}  // namespace game
