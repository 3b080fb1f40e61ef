/*
 * Holds the fixed list of level themes and finds one by backdrop sprite or by a map's theme
 * property, falling back to the first entry for a map.
 */
#include "game/ui/LevelTheme.h"

#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledProperty.h"

namespace game {

const std::vector<LevelTheme>& LevelTheme::All() {
    static const std::vector<LevelTheme> themes = {{"forest", "bg_forest", ""},
                                                   {"desert", "bg_desert", "bg_sun"}};
    return themes;
}

// The pointer goes into the static list, so it stays valid after the call.
const LevelTheme* LevelTheme::OfBackdrop(const std::string& sprite) {
    for (const LevelTheme& t : All())
        if (t.backdrop == sprite) return &t;
    return nullptr;
}

LevelTheme LevelTheme::OfMap(const engine::TiledMap& map, std::string& warning) {
    warning.clear();
    const engine::TiledProperty* p = engine::FindTiledProperty(map.properties, kProperty);
    // Leaving the property out is allowed, so no warning.
    if (!p) return All().front();
    // A value that is not a string skips the search and ends in the warning, like an unknown name.
    if (p->value.is_string())
        for (const LevelTheme& t : All())
            if (t.name == p->value.get<std::string>()) return t;
    std::string known;
    for (const LevelTheme& t : All()) known += (known.empty() ? "" : ", ") + t.name;
    std::string value = p->value.dump();
    if (value.size() > 40) value = value.substr(0, 40) + "...";
    warning = map.path + ": map property 'theme' is " + value + ", not one of " + known + "; drawing " +
              All().front().name;
    return All().front();
}

}  // namespace game
