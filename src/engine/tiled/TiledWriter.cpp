/*
 * Writes a TiledMap as the JSON text of a Tiled map. WriteTiledMapJson first finds the highest ids
 * in use, then builds the document with a placeholder string where each tile grid belongs, and
 * finally dumps it and swaps the placeholders for the rows made by DataRows. Layer and object ids
 * are made unique along the way. The helpers build the parts for tilesets, objects and properties,
 * and leave out many of the values that are empty or default.
 */
#include "engine/tiled/TiledWriter.h"

#include <set>

namespace engine {

using nlohmann::json;

namespace {

// Tile data is spliced in afterwards as one text row per map row, so that a
// level reads (and diffs) as a grid.
std::string DataPlaceholder(size_t index) {
    // The leading control character keeps the text apart from ordinary names and values in the
    // map.
    return "\x01tiledata" + std::to_string(index);
}

json Properties(const std::vector<TiledProperty>& props) {
    json list = json::array();
    for (const auto& p : props) {
        // An empty type is written as "string", so that an entry always states one.
        json e = {{"name", p.name}, {"type", p.type.empty() ? "string" : p.type}, {"value", p.value}};
        if (!p.propertyType.empty()) e["propertytype"] = p.propertyType;
        list.push_back(std::move(e));
    }
    return list;
}

void PutProperties(json& owner, const std::vector<TiledProperty>& props) {
    if (!props.empty()) owner["properties"] = Properties(props);
}

json Points(const std::vector<Vec2>& points) {
    json list = json::array();
    for (const auto& p : points) list.push_back({{"x", p.x}, {"y", p.y}});
    return list;
}

json Tileset(const TiledTileset& ts) {
    json j = {{"firstgid", ts.firstGid}, {"name", ts.name},           {"tilecount", ts.tileCount},
              {"columns", ts.columns},   {"tilewidth", ts.tileWidth}, {"tileheight", ts.tileHeight},
              {"margin", ts.margin},     {"spacing", ts.spacing}};
    if (!ts.image.empty()) {
        j["image"] = ts.image;
        j["imagewidth"] = ts.imageWidth;
        j["imageheight"] = ts.imageHeight;
    }
    // Details of a tile are spread over three maps. The set joins their ids in ascending order
    // without repeats: properties on tiles 3 and 7 and a class on 7 give two entries, the second
    // holding both.
    std::set<int> ids;
    for (const auto& [id, _] : ts.tileProperties) ids.insert(id);
    for (const auto& [id, _] : ts.tileClass) ids.insert(id);
    for (const auto& [id, _] : ts.tileImage) ids.insert(id);
    if (ids.empty()) return j;
    json tiles = json::array();
    for (int id : ids) {
        json t = {{"id", id}};
        if (auto it = ts.tileClass.find(id); it != ts.tileClass.end()) t["type"] = it->second;
        if (auto it = ts.tileImage.find(id); it != ts.tileImage.end()) t["image"] = it->second;
        if (auto it = ts.tileProperties.find(id); it != ts.tileProperties.end()) PutProperties(t, it->second);
        tiles.push_back(std::move(t));
    }
    j["tiles"] = std::move(tiles);
    return j;
}

// The id is a parameter because the caller may have had to replace o.id with a fresh one.
json Object(const TiledObject& o, int id) {
    json j = {{"id", id},
              {"name", o.name},
              {"type", o.templateName},
              {"x", o.x},
              {"y", o.y},
              {"width", o.width},
              {"height", o.height},
              {"rotation", o.rotation},
              {"visible", o.visible}};
    // Raw packs the flips back into the number. The last flag is false because only the two flips
    // are taken from the object.
    if (o.gid != 0) j["gid"] = TiledTile{o.gid, o.flipH, o.flipV, false}.Raw();
    // Shape keys are written only when set; TiledObjectReader reads a missing point or ellipse as
    // false.
    if (o.point) j["point"] = true;
    if (o.ellipse) j["ellipse"] = true;
    if (!o.polygon.empty()) j["polygon"] = Points(o.polygon);
    if (!o.polyline.empty()) j["polyline"] = Points(o.polyline);
    PutProperties(j, o.properties);
    return j;
}

// Needs a width above 0, as it divides by it; the caller checks that. In a 3x2 layer the line
// breaks fall before tiles 0 and 3, and the last tile gets no comma, which JSON would not allow.
std::string DataRows(const TiledLayer& layer) {
    std::string s = "[";
    for (size_t i = 0; i < layer.tiles.size(); ++i) {
        if (i % size_t(layer.width) == 0) s += "\n  ";
        s += std::to_string(layer.tiles[i].Raw());
        if (i + 1 < layer.tiles.size()) s += ",";
    }
    return s + "\n ]";
}

}  // namespace

std::string WriteTiledMapJson(const TiledMap& map) {
    // A full pass over the map comes first, so that fresh ids start above every id in use and
    // cannot take one that a later layer or object still holds.
    std::set<int> layerIds, objectIds;
    for (const auto& l : map.layers) {
        if (l.id > 0) layerIds.insert(l.id);
        for (const auto& o : l.objects)
            if (o.id > 0) objectIds.insert(o.id);
    }
    int nextLayerId = layerIds.empty() ? 1 : *layerIds.rbegin() + 1;
    int nextObjectId = objectIds.empty() ? 1 : *objectIds.rbegin() + 1;
    // Layers and objects are numbered apart, but objects share one set across all layers, so their
    // ids are unique in the whole map.
    std::set<int> usedLayers, usedObjects;
    // The first holder of a positive id keeps it; a repeated, zero or negative id gets the next
    // free number. Ids 4, 4, 0 with next at 5 become 4, 5, 6 and leave next at 7.
    auto assign = [](int id, std::set<int>& used, int& next) {
        if (id <= 0 || !used.insert(id).second) used.insert(id = next++);
        return id;
    };

    json layers = json::array();
    std::vector<std::string> rows;
    for (const auto& l : map.layers) {
        json j = {{"id", assign(l.id, usedLayers, nextLayerId)},
                  {"name", l.name},
                  {"type", l.kind},
                  {"visible", l.visible},
                  {"opacity", l.opacity},
                  {"x", 0},
                  {"y", 0}};
        if (l.offsetX != 0) j["offsetx"] = l.offsetX;
        if (l.offsetY != 0) j["offsety"] = l.offsetY;
        if (l.kind == "tilelayer") {
            j["width"] = l.width;
            j["height"] = l.height;
            // Only a complete grid is written; otherwise the layer gets an empty array. The test
            // also keeps a width of 0 away from DataRows.
            if (l.width > 0 && l.tiles.size() == size_t(l.width) * size_t(l.height)) {
                // The number is taken before the push, so placeholder i stands for rows[i].
                j["data"] = DataPlaceholder(rows.size());
                rows.push_back(DataRows(l));
            } else {
                j["data"] = json::array();
            }
        } else if (l.kind == "objectgroup") {
            j["draworder"] = "topdown";
            json objects = json::array();
            for (const auto& o : l.objects)
                objects.push_back(Object(o, assign(o.id, usedObjects, nextObjectId)));
            j["objects"] = std::move(objects);
        } else if (l.kind == "imagelayer") {
            j["image"] = l.image;
        }
        PutProperties(j, l.properties);
        layers.push_back(std::move(j));
    }

    json tilesets = json::array();
    for (const auto& ts : map.tilesets) tilesets.push_back(Tileset(ts));

    // Has to come after the layers are built, because assign moves nextLayerId and nextObjectId on
    // while it hands out ids.
    json root = {{"type", "map"},
                 {"version", "1.10"},
                 {"tiledversion", "1.10.2"},
                 {"orientation", "orthogonal"},
                 {"renderorder", "right-down"},
                 {"infinite", false},
                 {"compressionlevel", -1},
                 {"width", map.width},
                 {"height", map.height},
                 {"tilewidth", map.tileWidth},
                 {"tileheight", map.tileHeight},
                 {"nextlayerid", nextLayerId},
                 {"nextobjectid", nextObjectId},
                 {"layers", std::move(layers)},
                 {"tilesets", std::move(tilesets)}};
    PutProperties(root, map.properties);

    // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw.
    std::string text = root.dump(1, ' ', false, json::error_handler_t::replace);
    // Placeholders appear in the dump in layer order, the order of rows, so each search can start
    // behind the last grid inserted instead of scanning it again.
    size_t from = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Dumped the same way as in the document, so escapes and quotes match. The quotes go too,
        // which turns the string into an array, and the closing one keeps placeholder 1 from
        // matching the start of 10.
        std::string quoted = json(DataPlaceholder(i)).dump();
        if (auto at = text.find(quoted, from); at != std::string::npos) {
            text.replace(at, quoted.size(), rows[i]);
            from = at + rows[i].size();
        }
    }
    return text + "\n";
}

}  // namespace engine
