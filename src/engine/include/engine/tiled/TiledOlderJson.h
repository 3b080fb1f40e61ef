#pragma once
#include <nlohmann/json.hpp>

#include "engine/tiled/TiledJsonReader.h"

namespace engine {

// Tilesets saved by Tiled before 1.2 keep "tiles" as an object by tile id
// and the tiles' properties apart ("tileproperties", "tilepropertytypes");
// this returns the tileset in today's form, or as given when it is already.
nlohmann::json UpgradeOlderTileset(const TiledJsonReader& r, const nlohmann::json& tileset);

// The older properties form, an object of values with their types in
// "propertytypes", as today's list; null when the owner has no such object.
nlohmann::json OlderPropertiesAsList(const TiledJsonReader& r, const nlohmann::json& values,
                                     const nlohmann::json* types);

}  // namespace engine
