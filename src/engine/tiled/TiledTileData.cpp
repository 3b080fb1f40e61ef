/*
 * Decodes the tile data of a layer into TiledTile values. ReadTiledTileData fetches 'data' and
 * hands it to ReadTiledCells, which picks a decoder by encoding, checks the number of tiles
 * against the size and then splits each raw number into id and flags. The decoders return raw
 * 32-bit numbers and leave the count to ReadTiledCells. Errors go through r.Fail, which the code
 * after it expects not to return.
 */
#include "engine/tiled/TiledTileData.h"

#include <charconv>

#include "engine/data/JsonText.h"
#include "engine/tiled/TileDataCodec.h"

namespace engine {

using nlohmann::json;

namespace {

// Raw ids use the high bits for flags, so the whole unsigned 32-bit range is valid here.
constexpr int64_t kMaxGid = 0xFFFFFFFFll;

std::vector<uint32_t> FromArray(const TiledJsonReader& r, const json& data) {
    std::vector<uint32_t> raw;
    raw.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        // Signed and wider than a tile id, so that negative and oversized numbers are caught
        // before the cast could wrap them.
        int64_t n = 0;
        if (!TiledJsonReader::AsInt64(data[i], n) || n < 0 || n > kMaxGid)
            r.Fail("data[" + std::to_string(i) + "] is not a tile id: " + ShortJson(data[i]));
        raw.push_back(uint32_t(n));
    }
    return raw;
}

// Reads numbers parted by commas, with white space allowed around both. Empty text gives no tiles,
// and a comma after the last number is accepted: "1,2," gives two. Two numbers with only a space
// between them fail.
std::vector<uint32_t> FromCsvText(const TiledJsonReader& r, const std::string& text) {
    std::vector<uint32_t> raw;
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipSpace = [&] {
        while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    };
    skipSpace();
    while (p < end) {
        uint64_t n = 0;
        auto [next, ec] = std::from_chars(p, end, n);
        // from_chars reports text that is no number or exceeds 64 bits; the second test catches
        // what lies between 32 and 64 bits.
        if (ec != std::errc() || n > uint64_t(kMaxGid))
            r.Fail("data has a bad tile id after tile " + std::to_string(raw.size()));
        raw.push_back(uint32_t(n));
        p = next;
        skipSpace();
        if (p < end && *p == ',')
            ++p;
        else if (p < end)
            r.Fail("data has a bad tile id after tile " + std::to_string(raw.size()));
        skipSpace();
    }
    return raw;
}

// Undoes the layers in reverse order: base64 first, then the compression if there is one, then
// bytes into numbers.
std::vector<uint32_t> FromBase64(const TiledJsonReader& r, const std::string& text,
                                 const std::string& compression, size_t expected) {
    std::string bytes, error;
    if (!DecodeBase64(text, bytes, error)) r.Fail("data: " + error);
    if (compression == "zlib" || compression == "gzip") {
        std::string inflated;
        auto kind = compression == "gzip" ? TileCompression::Gzip : TileCompression::Zlib;
        // The size passed along is that of the expected tiles plus 1 MiB. For a 100x100 layer it
        // is 40000 + 1048576 = 1088576 bytes.
        if (!InflateTileData(bytes, kind, expected * 4 + (1u << 20), inflated, error))
            r.Fail("data: " + error);
        bytes.swap(inflated);
    } else if (compression == "zstd") {
        std::string inflated;
        if (!InflateTileData(bytes, TileCompression::Zstd, expected * 4 + (1u << 20), inflated, error))
            r.Fail("data: " + error);
        bytes.swap(inflated);
    } else if (!compression.empty()) {
        r.Fail("unknown compression '" + compression + "'");
    }
    // Without this check the division below would silently drop the rest: 10 bytes would pass as 2
    // tiles.
    if (bytes.size() % 4 != 0)
        r.Fail("data is " + std::to_string(bytes.size()) + " bytes, not a whole number of 4-byte tiles");
    std::vector<uint32_t> raw(bytes.size() / 4);
    for (size_t i = 0; i < raw.size(); ++i) {
        // Read as unsigned, because a plain char of 0x80 or more may be negative and would spread
        // its sign over the higher bits.
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i * 4);
        // Put together low byte first, whatever the byte order of the machine: 05 00 00 80 becomes
        // 0x80000005.
        raw[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return raw;
}

}  // namespace

std::vector<TiledTile> ReadTiledTileData(const TiledJsonReader& r, const json& layer, int width, int height) {
    const json* data = r.Find(layer, "data");
    if (!data) r.Fail("missing 'data'");
    return ReadTiledCells(r, layer, *data, width, height);
}

std::vector<TiledTile> ReadTiledCells(const TiledJsonReader& r, const json& layer, const json& data,
                                      int width, int height) {
    // Each side is widened before the multiplication, so the product is not computed in int.
    const size_t expected = size_t(width) * size_t(height);
    // A layer that names no encoding is read as csv, which covers both a JSON array and
    // comma-separated text.
    std::string encoding = r.String(layer, "encoding", "csv");
    std::string compression = r.String(layer, "compression");
    std::vector<uint32_t> raw;
    if (encoding == "csv") {
        if (!compression.empty()) r.Fail("compression '" + compression + "' needs base64 encoding");
        if (data.is_array())
            raw = FromArray(r, data);
        else if (data.is_string())
            raw = FromCsvText(r, data.get_ref<const std::string&>());
        else
            r.Fail(std::string("'data' must be an array of tile ids, got ") +
                   TiledJsonReader::TypeName(data));
    } else if (encoding == "base64") {
        if (!data.is_string())
            r.Fail(std::string("base64 'data' must be a string, got ") + TiledJsonReader::TypeName(data));
        raw = FromBase64(r, data.get_ref<const std::string&>(), compression, expected);
    } else {
        r.Fail("unknown encoding '" + encoding + "'");
    }
    // After this check the result has exactly one tile per cell, so callers can index it by width
    // and height.
    if (raw.size() != expected)
        r.Fail("data has " + std::to_string(raw.size()) + " tiles, expected " + std::to_string(expected) +
               " (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    std::vector<TiledTile> tiles(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) tiles[i] = TiledTile::FromRaw(raw[i]);
    return tiles;
}

}  // namespace engine
