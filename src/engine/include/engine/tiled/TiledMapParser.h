#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tiled/TiledJsonReader.h"
#include "engine/tiled/TiledMap.h"

namespace engine {

class TiledObjectReader;

// Turns the JSON of a map into a checked TiledMap; throws
// TiledJsonReader::Failure with the file and place of the first fault.
class TiledMapParser {
public:
    TiledMapParser(const std::string& pathForMessages, const std::string& baseDir)
        : r(pathForMessages), baseDir(baseDir) {}

    TiledMap Parse(const std::string& jsonText);

    static bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error);
    static nlohmann::json ParseJson(const TiledJsonReader& r, const std::string& text);
    static nlohmann::json ReadJsonFile(const TiledJsonReader& r, const std::filesystem::path& path);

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
    void ReadLayers(const nlohmann::json& list, const GroupState& group, int depth, TiledMap& map);
    void ReadTileLayer(const nlohmann::json& j, const TiledMap& map, TiledLayer& layer);
    void ReadObjectLayer(const nlohmann::json& j, const TiledMap& map, TiledLayer& layer);

    TiledJsonReader r;
    std::filesystem::path baseDir;
    TiledObjectReader* objects = nullptr;  // while the layers are read
};

}  // namespace engine
