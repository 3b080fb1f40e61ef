#pragma once
#include <string>

#include "engine/tiled/TiledMap.h"

namespace engine {

// A .tmj the Tiled editor opens: orthogonal, CSV tile data, tilesets embedded,
// layers flat (as TiledMap holds them). Missing or repeated layer and object
// ids are renumbered.
std::string WriteTiledMapJson(const TiledMap& map);

}  // namespace engine
