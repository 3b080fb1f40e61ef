#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The byte encodings Tiled uses for tile layer data.
bool DecodeBase64(std::string_view text, std::string& out, std::string& error);
std::string EncodeBase64(std::string_view bytes);

enum class TileCompression { Zlib, Gzip, Zstd };
// Fails rather than produce more than maxBytes, so a tiny hostile stream
// cannot claim all memory.
bool InflateTileData(std::string_view in, TileCompression kind, size_t maxBytes, std::string& out,
                     std::string& error);
std::string DeflateTileData(std::string_view in, TileCompression kind);

}  // namespace engine
