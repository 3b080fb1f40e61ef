#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/tiled/TiledProperty.h"

namespace engine {

struct TiledTileset {
    int firstGid = 1;
    std::string name;
    int tileCount = 0, columns = 0, tileWidth = 0, tileHeight = 0;
    int margin = 0, spacing = 0;
    // Relative to the map file's folder, also for tilesets read from a .tsj.
    std::string image;
    int imageWidth = 0, imageHeight = 0;
    // The .tsj this tileset was read from, relative to the map's folder; empty when embedded.
    std::string source;
    std::map<int, std::vector<TiledProperty>> tileProperties;  // by local id
    std::map<int, std::string> tileClass;
    std::map<int, std::string> tileImage;  // image-collection tilesets, by local id

    bool HasLocalId(int localId) const {
        return localId >= 0 && (localId < tileCount || tileImage.count(localId) != 0);
    }
};

}  // namespace engine
