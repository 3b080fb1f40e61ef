/*
 * Turns the text of a Tiled map, in JSON or XML, into a TiledMap; both forms become one json tree
 * first, so the reading code handles a single shape. Tilesets are read before layers because tile
 * gids are checked against them, and nested groups are flattened into one layer list. Tile layers
 * of an infinite map are parked in pendingChunks and laid onto a shared grid once every layer is
 * known. Problems are reported through r.Fail, and the code after such a call relies on it not
 * returning.
 */
#include "engine/tiled/TiledMapParser.h"

#include <algorithm>

#include "engine/data/FileRead.h"
#include "engine/data/JsonText.h"
#include "engine/tiled/TiledImageSize.h"
#include "engine/tiled/TiledLimits.h"
#include "engine/tiled/TiledObjectReader.h"
#include "engine/tiled/TiledOlderJson.h"
#include "engine/tiled/TiledTileData.h"
#include "engine/tiled/TiledXml.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Bounds the cells of one tile layer, the summed chunks of one layer, tile counts, tile ids and
// chunk coordinates. It is 64-bit so products of two ints are compared without overflow.
constexpr int64_t kMaxCells = int64_t(1) << 24;
// Top-level layers are depth 0, so 64 levels of groups are read and the 65th fails.
constexpr int kMaxGroupDepth = 64;

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

// Relative paths in a file are relative to that file's folder; keep them
// relative to the map's folder so callers need not know where they came from.
std::string Rebase(const fs::path& dir, const std::string& file) {
    // An empty name means no image, and callers test for that; joining it to a folder would make
    // it non-empty.
    if (file.empty()) return file;
    fs::path p(file);
    if (p.is_absolute()) return p.lexically_normal().generic_string();
    // With dir "sets" and file "../img/a.png" the result is "img/a.png".
    return (dir / p).lexically_normal().generic_string();
}

// The number of local ids a tileset covers, counting sparse image-collection ids.
int64_t IdSpan(const TiledTileset& ts) {
    int64_t span = ts.tileCount;
    // tileImage is ordered by id, so its last key is the highest. A collection with tileCount 2
    // and image ids 0 and 9 spans 10 ids.
    if (!ts.tileImage.empty()) span = std::max<int64_t>(span, ts.tileImage.rbegin()->first + 1);
    return span;
}

}  // namespace

bool TiledMapParser::ReadFile(const fs::path& path, std::string& text, std::string& error, size_t maxBytes) {
    return ReadRegularFile(path.string(), maxBytes, text, error);
}

json TiledMapParser::ParseJson(const TiledJsonReader& r, const std::string& text) {
    // Parse accepts text straight from its caller, so the size is checked here as well as through
    // the byte cap used when reading files.
    if (text.size() > TiledLimits::kMaxFileBytes)
        r.Fail("larger than " + std::to_string(TiledLimits::kMaxFileBytes >> 20) + " MiB");
    std::string error;
    // Depth and element count are checked on the raw text, before json::parse builds a tree whose
    // memory and recursion grow with them. Only the nesting message gets the "not valid JSON"
    // prefix; the others stand alone.
    if (!JsonTextWithin(text, TiledLimits::kMaxDepth, TiledLimits::kMaxElements, error))
        r.Fail(error.rfind("nested", 0) == 0 ? "not valid JSON: " + error : error);
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library starts its messages with a bracketed exception id; cutting through the first
        // "] " leaves the readable part.
        if (auto p = what.find("] "); p != std::string::npos) what.erase(0, p + 2);
        r.Fail("not valid JSON: " + what);
    }
}

json TiledMapParser::ParseDocument(TiledJsonReader& r, const std::string& text) {
    // Tiled writes UTF-8; a file saved as UTF-16 or UTF-32 would read as bad JSON.
    auto starts = [&](const char* bytes, size_t n) { return text.compare(0, n, bytes, n) == 0; };
    // The lengths are explicit because one mark contains zero bytes. Without a mark, a leading
    // ASCII character still gives the encoding away: "{" is 7B 00 in little-endian UTF-16 and 00
    // 7B in big-endian, so a zero among the first two bytes is enough.
    if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2) || starts("\0\0\xFE\xFF", 4) ||
        (text.size() >= 2 && (text[0] == '\0' || text[1] == '\0')))
        r.Fail("the file is UTF-16 or UTF-32 text; save it as UTF-8");
    // The content decides the format, not the file extension, for maps and external tilesets
    // alike.
    return LooksLikeXml(text) ? ReadTiledXml(r, text) : ParseJson(r, text);
}

json TiledMapParser::ReadDocumentFile(TiledJsonReader& r, const fs::path& path, size_t maxBytes) {
    std::string text, error;
    if (!ReadFile(path, text, error, maxBytes)) r.Fail(error + " (looked for " + path.generic_string() + ")");
    return ParseDocument(r, text);
}

TiledMap TiledMapParser::Parse(const std::string& text) {
    json root = ParseDocument(r, text);
    if (!root.is_object())
        r.Fail(std::string("not a Tiled map: the top level is ") + TiledJsonReader::TypeName(root));
    TiledJsonReader::Scope at(r, "", root);
    // A missing 'type' counts as "map", so only a file that declares itself something else is
    // turned away.
    std::string type = r.String(root, "type", "map");
    if (type != "map") r.Fail("not a Tiled map: 'type' is " + Quote(type));
    std::string orientation = r.String(root, "orientation", "orthogonal");
    if (orientation != "orthogonal")
        r.Fail("orientation " + Quote(orientation) + " is not supported, only orthogonal");

    TiledMap map;
    map.infinite = r.Bool(root, "infinite", false);
    map.width = r.RequiredInt(root, "width");
    map.height = r.RequiredInt(root, "height");
    map.tileWidth = r.RequiredInt(root, "tilewidth");
    map.tileHeight = r.RequiredInt(root, "tileheight");
    // The first factor is widened before multiplying, since 65536 x 65536 does not fit in 32 bits.
    // Infinite maps must pass this too, although LayOutPaintedArea later replaces their width and
    // height.
    if (map.width <= 0 || map.height <= 0 || int64_t(map.width) * map.height > TiledLimits::kMaxMapCells)
        r.Fail("map size " + std::to_string(map.width) + "x" + std::to_string(map.height) +
               " is out of range");
    if (map.tileWidth <= 0 || map.tileHeight <= 0 || map.tileWidth > TiledLimits::kMaxTilePixels ||
        map.tileHeight > TiledLimits::kMaxTilePixels)
        r.Fail("tile size " + std::to_string(map.tileWidth) + "x" + std::to_string(map.tileHeight) +
               " must be positive");
    map.properties = r.Properties(root);
    ReadTilesets(root, map);

    TiledObjectReader objectReader(r, baseDir, map);
    // ReadObjectLayer reaches the reader through this pointer. It refers to a local, so it is set
    // just for the layer pass and cleared after it.
    objects = &objectReader;
    ReadLayers(r.RequiredArray(root, "layers"), GroupState{}, 0, map);
    objects = nullptr;
    // sourceFiles gathers the other files the map was built from: external tilesets here, object
    // templates below. Embedded tilesets have an empty source and add nothing.
    for (const TiledTileset& ts : map.tilesets)
        if (!ts.source.empty()) map.sourceFiles.push_back(ts.source);
    for (std::string& t : objectReader.TemplatePaths())
        map.sourceFiles.push_back(fs::path(t).lexically_normal().generic_string());
    // Needs every layer in place: the painted bounds span all tile layers, and objects are shifted
    // by the same amount.
    if (map.infinite) LayOutPaintedArea(map);
    return map;
}

void TiledMapParser::ReadTilesets(const json& root, TiledMap& map) {
    const json* list = r.Array(root, "tilesets");
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) map.tilesets.push_back(ReadTileset((*list)[i], i));
    // Sorting by firstGid lets the overlap check compare neighbours only. The index passed to
    // ReadTileset is the position in the file, so error messages are unaffected by the sort.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    for (size_t i = 1; i < map.tilesets.size(); ++i) {
        const TiledTileset& prev = map.tilesets[i - 1];
        const TiledTileset& next = map.tilesets[i];
        // One past the last gid of prev. With firstGid 1 and 100 tiles it is 101, so the next
        // tileset may start at 101 but not at 100.
        int64_t prevEnd = prev.firstGid + IdSpan(prev);
        if (next.firstGid < prevEnd)
            r.Fail("tileset " + Quote(next.name) + " (firstgid " + std::to_string(next.firstGid) +
                   ") overlaps tileset " + Quote(prev.name) + " (gids " + std::to_string(prev.firstGid) +
                   "-" + std::to_string(prevEnd - 1) + ")");
    }
}

TiledTileset TiledMapParser::ReadTileset(const json& entry, size_t index) {
    TiledJsonReader::Scope scope(r, "tileset " + std::to_string(index), entry);
    r.RequireObject(entry, "a tileset entry");
    TiledTileset ts;
    // The map assigns firstgid, so it is read from the map's entry even when the rest of the
    // tileset lives in its own file.
    ts.firstGid = r.RequiredInt(entry, "firstgid");
    if (ts.firstGid < 1) r.Fail("'firstgid' must be 1 or more, got " + std::to_string(ts.firstGid));
    const json* source = r.Find(entry, "source");
    if (!source) {
        // An embedded tileset's images are already relative to the map, hence the empty folder.
        ReadTilesetBody(entry, fs::path(), ts);
        return ts;
    }
    if (!source->is_string()) r.Fail("'source' must be a file name");
    std::string file = source->get<std::string>();
    TiledJsonReader::Scope fileScope(r, Quote(file), 0, true);
    json doc = ReadDocumentFile(r, baseDir / file, FileCaps::kTileset);
    r.RequireObject(doc, "the tileset file");
    TiledJsonReader::Scope at(r, "", doc);
    if (r.String(doc, "type", "tileset") != "tileset") r.Fail("not a Tiled tileset");
    ts.source = fs::path(file).lexically_normal().generic_string();
    // For "sets/a.tsx" the folder is "sets", so its image "a.png" is stored as "sets/a.png",
    // relative to the map.
    ReadTilesetBody(doc, fs::path(file).parent_path(), ts);
    return ts;
}

void TiledMapParser::ReadTilesetBody(const json& given, const fs::path& imageDir, TiledTileset& ts) {
    // Runs first so that everything below reads one layout, whichever form the tileset was saved
    // in.
    const json j = UpgradeOlderTileset(r, given);
    ts.name = r.String(j, "name");
    // -1 stands for a missing count and leads to CountTiles below.
    ts.tileCount = r.Int(j, "tilecount", -1);
    ts.columns = r.Int(j, "columns", 0);
    ts.tileWidth = r.RequiredInt(j, "tilewidth");
    ts.tileHeight = r.RequiredInt(j, "tileheight");
    ts.margin = r.Int(j, "margin", 0);
    ts.spacing = r.Int(j, "spacing", 0);
    ts.image = Rebase(imageDir, r.String(j, "image"));
    ts.imageWidth = r.Int(j, "imagewidth", 0);
    ts.imageHeight = r.Int(j, "imageheight", 0);
    // A -1 written in the file would look like a missing count, so the key's presence is tested to
    // reject it.
    if (ts.tileCount < -1 || ts.tileCount > kMaxCells || (ts.tileCount == -1 && r.Find(j, "tilecount")))
        r.Fail("'tilecount' is out of range");
    constexpr int kTile = TiledLimits::kMaxTilePixels, kImage = TiledLimits::kMaxImagePixels;
    if (ts.tileWidth <= 0 || ts.tileHeight <= 0 || ts.tileWidth > kTile || ts.tileHeight > kTile)
        r.Fail("tile size must be 1 to " + std::to_string(kTile) + " pixels");
    if (ts.columns < 0 || ts.margin < 0 || ts.spacing < 0)
        r.Fail("columns, margin and spacing cannot be negative");
    // CountTiles does plain int arithmetic with these values and divides by tile size plus
    // spacing, so the ranges must be settled before it runs.
    if (ts.columns > kImage || ts.margin > kTile || ts.spacing > kTile || ts.imageWidth < 0 ||
        ts.imageHeight < 0 || ts.imageWidth > kImage || ts.imageHeight > kImage)
        r.Fail("columns, margin, spacing or image size is out of range");
    const json* tiles = r.Array(j, "tiles");
    if (ts.tileCount == -1) CountTiles(ts, tiles);
    if (!tiles) return;
    for (size_t i = 0; i < tiles->size(); ++i) {
        const json& t = (*tiles)[i];
        r.RequireObject(t, "tiles[" + std::to_string(i) + "]");
        if (!r.Find(t, "id")) r.Fail("tiles[" + std::to_string(i) + "] has no 'id'");
        int id = r.Int(t, "id", 0);
        TiledJsonReader::Scope scope(r, "tile " + std::to_string(id), t);
        // The limit is kMaxCells rather than tileCount because ids in an image collection can be
        // sparse and exceed the number of tiles; IdSpan allows for that.
        if (id < 0 || id >= kMaxCells) r.Fail("tile id is out of range");
        std::string cls = r.String(t, "class");
        // Tiled has used both keys for a tile's class; 'class' wins when both are filled.
        if (cls.empty()) cls = r.String(t, "type");
        // Only non-empty values are stored here and below, so a tile without an entry has no
        // class, properties or image of its own.
        if (!cls.empty()) ts.tileClass[id] = cls;
        auto props = r.Properties(t);
        if (!props.empty()) ts.tileProperties[id] = std::move(props);
        std::string image = r.String(t, "image");
        if (!image.empty()) ts.tileImage[id] = Rebase(imageDir, image);
    }
}

// Older Tiled left 'tilecount' out; Tiled itself counts the tiles its image holds.
void TiledMapParser::CountTiles(TiledTileset& ts, const json* tiles) const {
    // The image file is opened only when the tileset does not give both dimensions. If that fails
    // too, the sizes stay unset and the code falls through to the error below.
    if (!ts.image.empty() && (ts.imageWidth <= 0 || ts.imageHeight <= 0)) {
        int w = 0, h = 0;
        if (ReadPngSize((baseDir / ts.image).string(), w, h) && w <= TiledLimits::kMaxImagePixels &&
            h <= TiledLimits::kMaxImagePixels)
            ts.imageWidth = w, ts.imageHeight = h;
    }
    if (ts.imageWidth > 0 && ts.imageHeight > 0) {
        auto fit = [&](int side, int tile) {
            // n tiles have n - 1 gaps, so one spacing is added to give each tile a full step. For
            // side 100, tile 32, spacing 2 and no margin, 102 / 34 gives 3 tiles, while 100 / 34
            // would give 2.
            int inner = side - 2 * ts.margin + ts.spacing;
            return inner <= 0 ? 0 : inner / (tile + ts.spacing);
        };
        int columns = fit(ts.imageWidth, ts.tileWidth), rows = fit(ts.imageHeight, ts.tileHeight);
        if (ts.columns == 0) ts.columns = columns;
        // Multiplied in 64 bits and capped, so the result fits an int.
        ts.tileCount = int(std::min<int64_t>(int64_t(columns) * rows, kMaxCells));
        return;
    }
    if (!ts.image.empty())
        r.Fail("no 'tilecount', and no image size to count the tiles from (its image " + Quote(ts.image) +
               " gives none)");
    // An image collection: as many as its tiles' ids reach.
    int64_t count = 0;
    // Ids 0, 3 and 7 give a count of 8. Malformed entries are passed over because ReadTilesetBody
    // reports them when it walks the same list afterwards; with no tiles the count is 0.
    if (tiles)
        for (const json& t : *tiles) {
            int64_t id = 0;
            if (t.is_object() && t.contains("id") && TiledJsonReader::AsInt64(t["id"], id) && id >= 0 &&
                id < kMaxCells)
                count = std::max(count, id + 1);
        }
    ts.tileCount = int(count);
}

// Walks the layers depth first in file order. A group adds no layer of its own: its path,
// visibility, opacity, offset and properties are folded into the layers inside it.
void TiledMapParser::ReadLayers(const json& list, const GroupState& group, int depth, TiledMap& map) {
    if (depth > kMaxGroupDepth) r.Fail("groups are nested too deep");
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        TiledLayer layer;
        {
            // Until the name is known, errors can identify the layer only by its index; the second
            // scope below uses the full path, such as "outer/inner/walls".
            TiledJsonReader::Scope scope(r, "layer " + std::to_string(i), j);
            r.RequireObject(j, "a layer");
            layer.name = r.String(j, "name");
        }
        layer.group = group.path;
        std::string fullName = group.path.empty() ? layer.name : group.path + "/" + layer.name;
        TiledJsonReader::Scope scope(r, "layer " + Quote(fullName), j);
        if (!r.Find(j, "type")) r.Fail("missing 'type'");
        layer.kind = r.String(j, "type");
        layer.id = r.Int(j, "id", 0);
        // A hidden group hides everything in it, whatever the inner layers say.
        layer.visible = group.visible && r.Bool(j, "visible", true);
        // Opacities multiply, so 0.5 inside 0.5 gives 0.25, while offsets add up.
        layer.opacity = group.opacity * r.Float(j, "opacity", 1);
        layer.offsetX = group.offsetX + r.Float(j, "offsetx", 0);
        layer.offsetY = group.offsetY + r.Float(j, "offsety", 0);
        layer.properties = r.Properties(j);
        // A layer's own property beats a group's, and an inner group's beats an outer one's, since
        // each level has already merged its parents.
        for (const auto& inherited : group.properties)
            if (!FindTiledProperty(layer.properties, inherited.name)) layer.properties.push_back(inherited);

        if (layer.kind == "group") {
            // The properties can be moved out because a group's layer object is dropped at the
            // continue.
            GroupState inner{fullName,      layer.visible, layer.opacity,
                             layer.offsetX, layer.offsetY, std::move(layer.properties)};
            ReadLayers(r.RequiredArray(j, "layers"), inner, depth + 1, map);
            continue;
        }
        if (layer.kind == "tilelayer")
            ReadTileLayer(j, map, layer);
        else if (layer.kind == "objectgroup")
            ReadObjectLayer(j, map, layer);
        else if (layer.kind == "imagelayer")
            layer.image = r.String(j, "image");
        else
            r.Fail("unknown layer type " + Quote(layer.kind));
        // Must come after the Read calls: ReadChunks records map.layers.size() as the index this
        // layer is about to take.
        map.layers.push_back(std::move(layer));
    }
}

void TiledMapParser::ReadTileLayer(const json& j, const TiledMap& map, TiledLayer& layer) {
    // The layer keeps no tiles or size for now; LayOutPaintedArea fills them in.
    if (map.infinite) return ReadChunks(j, map);
    if (r.Find(j, "chunks")) r.Fail("chunked tile data belongs to infinite maps, and this map is not one");
    layer.width = r.RequiredInt(j, "width");
    layer.height = r.RequiredInt(j, "height");
    if (layer.width <= 0 || layer.height <= 0 || int64_t(layer.width) * layer.height > kMaxCells)
        r.Fail("size " + std::to_string(layer.width) + "x" + std::to_string(layer.height) +
               " is out of range");
    layer.tiles = ReadTiledTileData(r, j, layer.width, layer.height);
    CheckGids(map, layer.tiles, 0, 0, layer.width);
}

void TiledMapParser::CheckGids(const TiledMap& map, const std::vector<TiledTile>& tiles, int x0, int y0,
                               int width) const {
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Gid 0 is an empty cell and needs no tileset.
        uint32_t gid = tiles[i].gid;
        // The cell index is turned back into map coordinates for the message: in a 16-wide chunk
        // at x0 = -16, index 18 is x = -14, one row below y0.
        if (gid != 0 && !map.TilesetFor(gid))
            r.Fail("tile at (" + std::to_string(x0 + int(i % size_t(width))) + ", " +
                   std::to_string(y0 + int(i / size_t(width))) + ") has gid " + std::to_string(gid) +
                   ", beyond every tileset");
    }
}

void TiledMapParser::ReadChunks(const json& j, const TiledMap& map) {
    PendingLayer pending{map.layers.size(), {}};
    int64_t cells = 0;
    auto add = [&](const json& owner, const json& data, int x, int y, int w, int h) {
        // cells runs over all chunks of the layer, so many small chunks cannot exceed the limit
        // together. The signs are tested first, so a negative size never reaches the sum.
        if (w <= 0 || h <= 0 || (cells += int64_t(w) * h) > kMaxCells)
            r.Fail("chunk size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
        // Together with the size limit this keeps every cell coordinate within about 2^25, so the
        // later casts to int and the 64-bit area product cannot overflow.
        if (std::abs(int64_t(x)) > kMaxCells || std::abs(int64_t(y)) > kMaxCells)
            r.Fail("chunk at (" + std::to_string(x) + ", " + std::to_string(y) + ") is out of range");
        Chunk c{x, y, w, h, ReadTiledCells(r, owner, data, w, h)};
        CheckGids(map, c.tiles, x, y, w);
        pending.chunks.push_back(std::move(c));
    };
    if (const json* list = r.Array(j, "chunks")) {
        for (size_t i = 0; i < list->size(); ++i) {
            const json& c = (*list)[i];
            TiledJsonReader::Scope scope(r, "chunk " + std::to_string(i), c);
            r.RequireObject(c, "a chunk");
            const json* data = r.Find(c, "data");
            if (!data) r.Fail("missing 'data'");
            // The encoding is the layer's; the chunk holds only the cells.
            add(j, *data, r.RequiredInt(c, "x"), r.RequiredInt(c, "y"), r.RequiredInt(c, "width"),
                r.RequiredInt(c, "height"));
        }
    } else if (const json* data = r.Find(j, "data")) {
        // A layer with plain 'data' in an infinite map is treated as a single chunk placed at
        // startx, starty.
        add(j, *data, r.Int(j, "startx", 0), r.Int(j, "starty", 0), r.RequiredInt(j, "width"),
            r.RequiredInt(j, "height"));
    }
    // Added even when it has no chunks, so an empty layer still receives a full grid of empty
    // tiles.
    pendingChunks.push_back(std::move(pending));
}

void TiledMapParser::LayOutPaintedArea(TiledMap& map) {
    // The inverted start values mean that minX stays above maxX only if no painted cell is found.
    int64_t minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    for (const PendingLayer& p : pendingChunks)
        for (const Chunk& c : p.chunks)
            for (size_t i = 0; i < c.tiles.size(); ++i) {
                // Empty cells do not stretch the area, so unpainted chunk borders are trimmed
                // away.
                if (c.tiles[i].gid == 0) continue;
                int64_t x = c.x + int64_t(i % size_t(c.w)), y = c.y + int64_t(i / size_t(c.w));
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (minX > maxX)
        r.Fail(
            "an infinite map takes its size from its painted tiles, and it has none; paint the level's "
            "tiles");
    if ((maxX - minX + 1) * (maxY - minY + 1) > TiledLimits::kMaxMapCells)
        r.Fail("the painted area is " + std::to_string(maxX - minX + 1) + "x" +
               std::to_string(maxY - minY + 1) + " tiles, too large");
    // Painted columns -3 to 4 give originX -3 and width 8, and column -3 becomes column 0 of the
    // grid.
    map.originX = int(minX);
    map.originY = int(minY);
    map.width = int(maxX - minX + 1);
    map.height = int(maxY - minY + 1);
    const size_t w = size_t(map.width);

    for (PendingLayer& p : pendingChunks) {
        TiledLayer& layer = map.layers[p.layerIndex];
        layer.tiles.assign(w * size_t(map.height), TiledTile{});
        for (const Chunk& c : p.chunks)
            for (size_t i = 0; i < c.tiles.size(); ++i) {
                int64_t x = c.x + int64_t(i % size_t(c.w)) - minX, y = c.y + int64_t(i / size_t(c.w)) - minY;
                // The bounds cover every painted cell, so only empty ones are dropped here. Where
                // chunks overlap, the later one overwrites the earlier, empty cells included.
                if (x >= 0 && y >= 0 && x < map.width && y < map.height)
                    layer.tiles[size_t(y) * w + size_t(x)] = c.tiles[i];
            }
    }
    // Objects keep their place over the tiles: cell (0, 0) of the model is
    // the painted area's top-left.
    const float dx = float(minX) * float(map.tileWidth), dy = float(minY) * float(map.tileHeight);
    for (TiledLayer& layer : map.layers) {
        if (layer.kind == "tilelayer" || layer.kind == "objectgroup") {
            // Replaces the size ReadObjectLayer copied from the file's map size and gives tile
            // layers the one they lack.
            layer.width = map.width;
            layer.height = map.height;
        }
        for (TiledObject& o : layer.objects) {
            // With minX -3 and 16-pixel tiles, dx is -48, so an object at x 0 moves to 48 and
            // stays over the same tile.
            o.x -= dx;
            o.y -= dy;
        }
    }
}

void TiledMapParser::ReadObjectLayer(const json& j, const TiledMap& map, TiledLayer& layer) {
    // An object layer takes the map's size, not its own keys.
    layer.width = map.width;
    layer.height = map.height;
    const json* list = r.Array(j, "objects");
    if (!list) return;
    layer.objects.reserve(list->size());
    // Valid only during the ReadLayers call in Parse, while objects is set.
    for (const json& o : *list) layer.objects.push_back(objects->Read(o));
}

}  // namespace engine
