#pragma once
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tiled/TiledJsonReader.h"
#include "engine/tiled/TiledMap.h"
#include "engine/tiled/TiledObject.h"

namespace engine {

// Reads the objects of object layers, applying Tiled object templates (.tx or
// .tj) beneath an object's own fields.
class TiledObjectReader {
public:
    TiledObjectReader(TiledJsonReader& reader, std::filesystem::path baseDir, const TiledMap& map)
        : r(reader), baseDir(std::move(baseDir)), map(map) {}

    TiledObject Read(const nlohmann::json& j);
    // The templates read so far, relative to the map's folder.
    std::vector<std::string> TemplatePaths() const;

private:
    nlohmann::json ApplyTemplate(const nlohmann::json& j, const std::string& templatePath);
    const nlohmann::json& LoadTemplate(const std::string& templatePath);

    TiledJsonReader& r;
    std::filesystem::path baseDir;
    const TiledMap& map;
    std::map<std::string, nlohmann::json> templates;  // by path, with gids already in the map's numbering
};

}  // namespace engine
