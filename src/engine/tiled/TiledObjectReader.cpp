/*
 * Turns one object of a Tiled map from JSON into a TiledObject, filling in what the object leaves
 * out from the template it names. Read lays the object over its template through ApplyTemplate,
 * which gets the template's half from LoadTemplate. LoadTemplate parses a path once, renumbers its
 * tile for the map and keeps the result in `templates`. Both the gid check and the renumbering
 * search the map's tilesets, so those must be filled in before objects are read. Bad input ends in
 * r.Fail, which does not return, and the open Scopes say where it was found.
 */
#include "engine/tiled/TiledObjectReader.h"

#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"
#include "engine/tiled/TiledMapParser.h"
#include "engine/tiled/TiledTile.h"

namespace engine {

using nlohmann::json;

namespace {

// A missing coordinate reads as 0. RequireObject gets the full "polygon[2]" label because the
// Scope of that name opens only after it.
std::vector<Vec2> ReadPoints(TiledJsonReader& r, const json& list, const char* key) {
    std::vector<Vec2> points;
    points.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        r.RequireObject(list[i], std::string(key) + "[" + std::to_string(i) + "]");
        TiledJsonReader::Scope scope(r, std::string(key) + "[" + std::to_string(i) + "]");
        points.push_back({r.Float(list[i], "x", 0), r.Float(list[i], "y", 0)});
    }
    return points;
}

// The gid with its flags, as Tiled stores it on tile objects.
uint32_t RawGid(const TiledJsonReader& r, const json& j) {
    const json* v = r.Find(j, "gid");
    if (!v) return 0;
    int64_t n = 0;
    // The value is read as 64 bits because a flipped tile sets high bits, as in 2147483649 for
    // tile 1 flipped, which does not fit an int. Without the range check the cast below would
    // wrap.
    if (!TiledJsonReader::AsInt64(*v, n) || n < 0 || n > 0xFFFFFFFFll)
        r.Fail("'gid' is not a tile id: " + ShortJson(*v));
    return uint32_t(n);
}

}  // namespace

TiledObject TiledObjectReader::Read(const json& source) {
    r.RequireObject(source, "object");
    TiledObject o;
    o.id = r.Int(source, "id", 0);
    // The object's own name is read before the template is merged, so that an error in loading the
    // template still tells which object asked for it.
    std::string ownName = r.String(source, "name");
    o.line = TiledJsonReader::LineOf(source);
    TiledJsonReader::Scope scope(
        r, "object " + std::to_string(o.id) + (ownName.empty() ? "" : " '" + ownName + "'"), o.line);
    const json* templ = r.Find(source, "template");
    // Declared outside the if because `j` refers to it for the rest of the function.
    json merged;
    if (templ) {
        if (!templ->is_string()) r.Fail("'template' must be a file name");
        merged = ApplyTemplate(source, templ->get<std::string>());
    }
    const json& j = templ ? merged : source;
    o.name = r.String(j, "name");
    // Tiled 1.9 wrote "class"; older and newer versions write "type".
    o.templateName = r.String(j, "class");
    if (o.templateName.empty()) o.templateName = r.String(j, "type");
    o.x = r.Float(j, "x", 0);
    o.y = r.Float(j, "y", 0);
    o.width = r.Float(j, "width", 0);
    o.height = r.Float(j, "height", 0);
    o.rotation = r.Float(j, "rotation", 0);
    o.visible = r.Bool(j, "visible", true);
    o.point = r.Bool(j, "point", false);
    o.ellipse = r.Bool(j, "ellipse", false);
    // The flip flags must come off first: TilesetFor below needs the bare gid, and 0 there means a
    // shape without a tile.
    TiledTile tile = TiledTile::FromRaw(RawGid(r, j));
    o.gid = tile.gid;
    o.flipH = tile.flipH;
    o.flipV = tile.flipV;
    if (o.gid != 0 && !map.TilesetFor(o.gid))
        r.Fail("gid " + std::to_string(o.gid) + " is beyond every tileset");
    if (const json* p = r.Array(j, "polygon")) o.polygon = ReadPoints(r, *p, "polygon");
    if (const json* p = r.Array(j, "polyline")) o.polyline = ReadPoints(r, *p, "polyline");
    o.properties = r.Properties(j);
    // Tiled 1.8 has no object classes; there a property of one of the
    // project's classes gives the object its class.
    if (o.templateName.empty())
        for (const TiledProperty& p : o.properties)
            if (p.type == "class" && !p.propertyType.empty()) {
                // The first such property decides; later ones leave the class alone.
                o.templateName = p.propertyType;
                break;
            }
    return o;
}

// Lists the templates loaded so far, so it is complete only once the objects have been read.
std::vector<std::string> TiledObjectReader::TemplatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, object] : templates) paths.push_back(path);
    return paths;
}

// The instance wins key by key: a template of 16 by 16 under an instance with only width 32 gives
// 32 by 16. Properties are merged by name instead, since copying the key would lose those the
// instance does not repeat.
json TiledObjectReader::ApplyTemplate(const json& instance, const std::string& templatePath) {
    const json& base = LoadTemplate(templatePath);
    // A copy, so that the cached template stays as it was for the next instance.
    json merged = base;
    for (auto it = instance.begin(); it != instance.end(); ++it)
        if (it.key() != "template" && it.key() != "properties") merged[it.key()] = it.value();
    const json* own = r.Find(instance, "properties");
    if (own && own->is_array()) {
        json props = merged.contains("properties") && merged["properties"].is_array() ? merged["properties"]
                                                                                      : json::array();
        // With hp=3 and speed=1 in the template, an instance's hp=5 and key=2 give hp=5, speed=1,
        // key=2. A property without a name matches nothing and is appended.
        for (const json& p : *own) {
            bool replaced = false;
            if (p.is_object() && p.contains("name"))
                for (json& q : props)
                    if (q.is_object() && q.contains("name") && q["name"] == p["name"]) {
                        q = p;
                        replaced = true;
                        break;
                    }
            if (!replaced) props.push_back(p);
        }
        merged["properties"] = std::move(props);
    } else if (own) {
        merged["properties"] = *own;  // let the property reader report it
    }
    return merged;
}

const json& TiledObjectReader::LoadTemplate(const std::string& templatePath) {
    namespace fs = std::filesystem;
    if (auto it = templates.find(templatePath); it != templates.end()) return it->second;
    TiledJsonReader::Scope scope(r, "template '" + templatePath + "'", 0, true);
    json doc = TiledMapParser::ReadDocumentFile(r, baseDir / templatePath, FileCaps::kTemplate);
    r.RequireObject(doc, "template");
    TiledJsonReader::Scope at(r, "", doc);
    if (r.String(doc, "type", "template") != "template") r.Fail("not a Tiled template");
    if (!doc.contains("object")) r.Fail("missing 'object'");
    json object = doc["object"];
    r.RequireObject(object, "'object'");
    TiledJsonReader::Scope objectAt(r, "", object);
    // One level only, so loading a template never leads to loading a second.
    if (object.contains("template")) r.Fail("a template cannot use another template");
    uint32_t raw = RawGid(r, object);
    if (raw != 0) {
        // The template numbers its tile by its own tileset; find that tileset in the map.
        const json* ts = r.Find(doc, "tileset");
        if (!ts || !ts->is_object()) r.Fail("tile template has no 'tileset'");
        int firstGid = r.RequiredInt(*ts, "firstgid");
        std::string src = r.String(*ts, "source");
        // The source is relative to the template's folder: "../tiles/a.tsx" in "objects/crate.tx"
        // becomes "tiles/a.tsx", the form compared with the map's sources.
        std::string wanted = (fs::path(templatePath).parent_path() / src).lexically_normal().generic_string();
        const TiledTileset* found = nullptr;
        for (const auto& t : map.tilesets)
            if (!t.source.empty() && t.source == wanted) found = &t;
        if (!found) r.Fail("its tileset '" + wanted + "' is not one of the map's tilesets");
        uint32_t gid = raw & ~TiledTile::kFlagMask;
        // The lower bound is tested first because the unsigned subtraction would wrap below it.
        if (gid < uint32_t(firstGid) || !found->HasLocalId(int(gid - uint32_t(firstGid))))
            r.Fail("gid " + std::to_string(gid) + " is not in its tileset");
        // With firstgid 1 in the template and 101 in the map, gid 5 becomes 105. The flags taken
        // off above are put back.
        object["gid"] = (gid - uint32_t(firstGid) + uint32_t(found->firstGid)) | (raw & TiledTile::kFlagMask);
    }
    // Merged into an instance, the template's lines would pass for the map's.
    object.erase(TiledJsonReader::kLineKey);
    if (object.contains("properties") && object["properties"].is_array())
        for (json& p : object["properties"])
            if (p.is_object()) p.erase(TiledJsonReader::kLineKey);
    // Stored only after every check has passed, so the cache holds finished templates alone.
    return templates.emplace(templatePath, std::move(object)).first->second;
}

}  // namespace engine
