#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/tiled/TiledJsonReader.h"
#include "engine/tiled/TiledTile.h"

namespace engine {

// A tile layer's cells from its "data", "encoding" and "compression".
std::vector<TiledTile> ReadTiledTileData(const TiledJsonReader& reader, const nlohmann::json& layer,
                                         int width, int height);

}  // namespace engine
