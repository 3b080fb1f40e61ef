#pragma once
#include <string>

#include "engine/tiled/TiledMap.h"

namespace engine {

// Reads a Tiled JSON map (.tmj) with its external tilesets (.tsj) and object
// templates (.tj), relative to the map's folder. On failure `out` is left
// untouched and `error` names the file and what is wrong in it.
bool LoadTiledMap(const std::string& path, TiledMap& out, std::string& error);
bool ParseTiledMap(const std::string& jsonText, const std::string& pathForMessages,
                   const std::string& baseDir, TiledMap& out, std::string& error);

}  // namespace engine
