#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/tiled/TiledJsonReader.h"
#include "engine/tiled/TiledTile.h"

namespace engine {

// A tile layer's cells from its "data", "encoding" and "compression".
std::vector<TiledTile> ReadTiledTileData(const TiledJsonReader& reader, const nlohmann::json& layer,
                                         int width, int height);
// The cells of `data` (a layer's, or a chunk's of an infinite map), encoded
// as the layer says.
std::vector<TiledTile> ReadTiledCells(const TiledJsonReader& reader, const nlohmann::json& layer,
                                      const nlohmann::json& data, int width, int height);

}  // namespace engine
