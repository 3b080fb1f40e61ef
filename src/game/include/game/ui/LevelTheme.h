#pragma once
#include <string>
#include <vector>

namespace engine {
struct TiledMap;
}

namespace game {

// The look of a level, named by its map's string property "theme".
struct LevelTheme {
    std::string name = "forest";
    std::string backdrop = "bg_forest";  // the sprite drawn behind the level
    // Drawn once, fixed to the view, over the backdrop: in the backdrop's
    // repeated, mirrored copies it would show twice. Empty for none.
    std::string sun;

    static constexpr const char* kProperty = "theme";
    static const std::vector<LevelTheme>& All();
    // The map's theme. Without the property it is forest; an unknown or
    // mistyped one is forest too, with `warning` naming the map and the value.
    static LevelTheme OfMap(const engine::TiledMap& map, std::string& warning);
    // The theme drawn with this backdrop sprite, or nothing.
    static const LevelTheme* OfBackdrop(const std::string& sprite);
};

}  // namespace game
