#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tiled/TiledJsonReader.h"
#include "engine/tiled/TiledLimits.h"
#include "engine/tiled/TiledMap.h"

namespace engine {

class TiledObjectReader;

// Turns the JSON or XML of a map into a checked TiledMap; throws
// TiledJsonReader::Failure with the file and place of the first fault.
// An infinite map becomes the finite map of its painted area.
class TiledMapParser {
public:
    TiledMapParser(const std::string& pathForMessages, const std::string& baseDir)
        : r(pathForMessages), baseDir(baseDir) {}

    TiledMap Parse(const std::string& text);

    // Both keep to TiledLimits.
    static bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error,
                         size_t maxBytes = TiledLimits::kMaxFileBytes);
    static nlohmann::json ParseJson(const TiledJsonReader& r, const std::string& text);
    // A map, tileset or template in either format, as Tiled's JSON holds it.
    static nlohmann::json ParseDocument(TiledJsonReader& r, const std::string& text);
    static nlohmann::json ReadDocumentFile(TiledJsonReader& r, const std::filesystem::path& path,
                                           size_t maxBytes);

private:
    // What a group passes on to the layers inside it.
    struct GroupState {
        std::string path;
        bool visible = true;
        float opacity = 1, offsetX = 0, offsetY = 0;
        std::vector<TiledProperty> properties;
    };

    void ReadTilesets(const nlohmann::json& root, TiledMap& map);
    TiledTileset ReadTileset(const nlohmann::json& entry, size_t index);
    void ReadTilesetBody(const nlohmann::json& j, const std::filesystem::path& imageDir, TiledTileset& ts);
    void CountTiles(TiledTileset& ts, const nlohmann::json* tiles) const;
    void ReadLayers(const nlohmann::json& list, const GroupState& group, int depth, TiledMap& map);
    void ReadTileLayer(const nlohmann::json& j, const TiledMap& map, TiledLayer& layer);
    void CheckGids(const TiledMap& map, const std::vector<TiledTile>& tiles, int x0, int y0, int width) const;
    void ReadObjectLayer(const nlohmann::json& j, const TiledMap& map, TiledLayer& layer);

    // Infinite maps: the chunks of each tile layer, laid out once every
    // layer is read and the painted area known.
    struct Chunk {
        int x, y, w, h;
        std::vector<TiledTile> tiles;
    };
    struct PendingLayer {
        size_t layerIndex;
        std::vector<Chunk> chunks;
    };
    void ReadChunks(const nlohmann::json& j, const TiledMap& map);
    void LayOutPaintedArea(TiledMap& map);

    TiledJsonReader r;
    std::filesystem::path baseDir;
    TiledObjectReader* objects = nullptr;  // while the layers are read
    std::vector<PendingLayer> pendingChunks;
};

}  // namespace engine
