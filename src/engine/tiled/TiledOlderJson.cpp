/*
 * Rewrites the older JSON forms of properties and tilesets as the lists newer Tiled files hold.
 * Properties keyed by name, with their types in a separate object, become a list of name, type and
 * value. Tiles and tile properties keyed by id are joined into one list of tiles. The input is
 * left alone and a new value is returned.
 */
#include "engine/tiled/TiledOlderJson.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

using nlohmann::json;

namespace {

// Stands in where no type is declared; null, arrays and objects count as "string".
std::string TypeOfValue(const json& v) {
    if (v.is_boolean()) return "bool";
    if (v.is_number_integer() || v.is_number_unsigned()) return "int";
    if (v.is_number_float()) return "float";
    return "string";
}

int64_t TileId(const TiledJsonReader& r, const std::string& key) {
    int64_t id = 0;
    // With exceptions turned off, a key that is not JSON parses to a discarded value instead of
    // throwing, and the failure is reported here.
    if (!TiledJsonReader::AsInt64(json::parse(key, nullptr, false), id) || id < 0)
        r.Fail("tile id '" + key + "' is not a whole number");
    return id;
}

}  // namespace

// With hp declared "float", {"hp": 3} becomes one entry of name "hp", type "float" and value 3.
// Values that are not an object give null.
json OlderPropertiesAsList(const TiledJsonReader& r, const json& values, const json* types) {
    if (!values.is_object()) return nullptr;
    if (types && !types->is_object()) r.Fail("'propertytypes' must be an object");
    json list = json::array();
    for (auto it = values.begin(); it != values.end(); ++it) {
        std::string type = TypeOfValue(it.value());
        if (types && types->contains(it.key())) {
            const json& t = (*types)[it.key()];
            if (!t.is_string()) r.Fail("'propertytypes' of '" + it.key() + "' must be a type name");
            type = t.get<std::string>();
        }
        list.push_back({{"name", it.key()}, {"type", type}, {"value", it.value()}});
    }
    return list;
}

json UpgradeOlderTileset(const TiledJsonReader& r, const json& tileset) {
    const json* tiles = r.Find(tileset, "tiles");
    const json* tileProps = r.Find(tileset, "tileproperties");
    if ((!tiles || !tiles->is_object()) && !tileProps) return tileset;
    const json* tileTypes = r.Find(tileset, "tilepropertytypes");
    if (tileProps && !tileProps->is_object()) r.Fail("'tileproperties' must be an object");
    if (tileTypes && !tileTypes->is_object()) r.Fail("'tilepropertytypes' must be an object");

    // Keyed by number so that a tile and its properties meet in one entry, and so that tile 2
    // comes before tile 10, which text keys would reverse.
    std::map<int64_t, json> byId;
    if (tiles && tiles->is_object()) {
        for (auto it = tiles->begin(); it != tiles->end(); ++it) {
            if (!it.value().is_object()) r.Fail("tile '" + it.key() + "' must be an object");
            const int64_t id = TileId(r, it.key());
            json t = it.value();
            t["id"] = id;
            byId[id] = std::move(t);
        }
    } else if (tiles) {
        for (const json& t : *tiles) {
            int64_t id = 0;
            if (t.is_object() && t.contains("id") && TiledJsonReader::AsInt64(t["id"], id)) byId[id] = t;
        }
    }
    if (tileProps)
        for (auto it = tileProps->begin(); it != tileProps->end(); ++it) {
            int64_t id = TileId(r, it.key());
            const json* types =
                tileTypes && tileTypes->contains(it.key()) ? &(*tileTypes)[it.key()] : nullptr;
            // A tile known only by its properties starts here as null, and setting a key turns it
            // into an object.
            json& t = byId[id];
            t["id"] = id;
            t["properties"] = OlderPropertiesAsList(r, it.value(), types);
        }
    json out = tileset;
    out.erase("tileproperties");
    out.erase("tilepropertytypes");
    out["tiles"] = json::array();
    for (auto& [id, t] : byId) out["tiles"].push_back(std::move(t));
    return out;
}

}  // namespace engine
