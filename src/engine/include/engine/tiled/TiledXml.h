#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/tiled/TiledJsonReader.h"

namespace engine {

// Tiled's XML forms (.tmx maps, .tsx tilesets, .tx templates) read into the
// JSON their JSON twins hold, so that one parser serves both. Each element
// becomes the object Tiled's JSON writer makes of it, with its line under
// TiledJsonReader::kLineKey. A DTD, too many or too deep elements, or an
// overlong attribute fail like any other fault.
nlohmann::json ReadTiledXml(TiledJsonReader& reader, const std::string& text);

// Whether the text is XML rather than JSON (its first character is '<').
bool LooksLikeXml(const std::string& text);

}  // namespace engine
