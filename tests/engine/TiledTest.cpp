/*
 * Tests reading Tiled maps in their JSON and XML forms, refusing faulty ones, writing them back,
 * and joining solid tiles into rectangles. Good maps come from fixture files through Load, while
 * faulty ones start as ValidMap, are altered in memory and go as text to ParseTiledMap. A failed
 * parse must return false with a message that begins with the map's name. Base64Tiles and
 * SetBase64 pack tile data for the cases about encodings. The random tests use fixed seeds, so
 * each run on the same code sees the same input.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <tuple>

#include "TiledSameContent.h"
#include "engine/tiled/MergeSolidTiles.h"
#include "engine/tiled/TileDataCodec.h"
#include "engine/tiled/TiledLoader.h"
#include "engine/tiled/TiledWriter.h"

using engine::TiledLayer;
using engine::TiledMap;
using engine::TiledTile;
using engine::TileRect;
using nlohmann::json;

namespace {

// HILT_SOURCE_DIR has to be defined by the build as a string. It makes the fixtures independent of
// the folder the tests are started from.
std::string FixtureDir() {
    return std::string(HILT_SOURCE_DIR) + "/tests/fixtures/tiled";
}
std::string Fixture(const std::string& name) {
    return FixtureDir() + "/" + name;
}

// Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. A failed load is
// recorded and the test goes on with the map as it is, which is why several callers assert a layer
// or tileset count before they index.
TiledMap Load(const std::string& name) {
    TiledMap map;
    std::string error;
    EXPECT_TRUE(engine::LoadTiledMap(Fixture(name), map, error)) << error;
    return map;
}

// Looks a property up and records a failure when it is missing. It returns a reference, so the
// fallback is static: a local one would be gone before the caller compared its fields.
const engine::TiledProperty& Prop(const std::vector<engine::TiledProperty>& props, const std::string& name) {
    static const engine::TiledProperty none{"<missing>", "", nullptr, ""};
    const auto* p = engine::FindTiledProperty(props, name);
    EXPECT_NE(p, nullptr) << name;
    return p ? *p : none;
}

// The 5x3 grid every encoding fixture holds.
std::vector<TiledTile> ExpectedGrid() {
    // Cells run row by row, five to a row, and the three flags follow the gid. Index 12 is 2 * 5 +
    // 2, so the tile with all flags set lies at (2, 2), where the encoding test looks it up.
    TiledTile e{}, t1{1}, t2{2}, t3{3}, t4{4};
    return {t1,
            t2,
            e,
            e,
            t3,
            e,
            {2, true, false, false},
            {3, false, true, false},
            {4, false, false, true},
            e,
            t4,
            t4,
            {1, true, true, true},
            e,
            t2};
}

class TiledEncoding : public testing::TestWithParam<const char*> {};

// All files are held to one expected grid, so a failure for a single file points at the decoding
// of its encoding or format and not at the grid.
TEST_P(TiledEncoding, DecodesTheSameGridWithFlipFlags) {
    TiledMap map = Load(GetParam());
    EXPECT_EQ(map.width, 5);
    EXPECT_EQ(map.height, 3);
    EXPECT_EQ(map.tileWidth, 16);
    ASSERT_EQ(map.layers.size(), 1u);
    const TiledLayer& ground = map.layers[0];
    EXPECT_EQ(ground.name, "Ground");
    EXPECT_EQ(ground.kind, "tilelayer");
    EXPECT_EQ(ground.tiles, ExpectedGrid());
    EXPECT_EQ(ground.TileAt(2, 2), (TiledTile{1, true, true, true}));
    // Raw puts the flags back into the top three bits: 0x80000000 + 0x40000000 + 0x20000000 + 1 =
    // 0xE0000001.
    EXPECT_EQ(ground.TileAt(2, 2).Raw(), 0xE0000001u);
}

INSTANTIATE_TEST_SUITE_P(Files, TiledEncoding,
                         testing::Values("csv.tmj", "base64.tmj", "zlib.tmj", "gzip.tmj", "zstd.tmj",
                                         "csv.tmx", "base64.tmx", "zlib.tmx", "gzip.tmx", "zstd.tmx",
                                         "tiles.tmx"),
                         [](const auto& info) {
                             // A test name may not contain a dot, so csv.tmj becomes csv_tmj. The
                             // extension stays in, which keeps it apart from csv.tmx.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

// The first tileset covers gids 1 to 4 and the second 5 to 8. The lookups try both ends of each
// range, then 0, which is an empty cell, and 9, which lies past the last tile.
TEST(TiledTileset, EmbeddedAndExternalResolveGidsAndPaths) {
    TiledMap map = Load("external.tmj");
    ASSERT_EQ(map.tilesets.size(), 2u);
    // References, not copies: TilesetFor returns a pointer into map.tilesets, and the checks below
    // compare addresses.
    const auto& terrain = map.tilesets[0];
    const auto& props = map.tilesets[1];
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.image, "terrain.png");
    EXPECT_TRUE(terrain.source.empty());
    EXPECT_EQ(props.name, "props");
    EXPECT_EQ(props.firstGid, 5);
    EXPECT_EQ(props.source, "tilesets/props.tsj");
    EXPECT_EQ(props.image, "images/props.png");  // rebased from the .tsj's folder to the map's
    EXPECT_EQ(props.columns, 2);
    EXPECT_EQ(props.margin, 1);
    EXPECT_EQ(props.spacing, 2);
    // Class and property tables are keyed by the tile's number inside its tileset, not by gid.
    // Here 3 stands for gid 5 + 3 = 8.
    EXPECT_EQ(props.tileClass.at(3), "Solid");
    EXPECT_EQ(Prop(props.tileProperties.at(3), "kind").value, "crate");

    EXPECT_EQ(map.TilesetFor(0), nullptr);
    EXPECT_EQ(map.TilesetFor(1), &terrain);
    EXPECT_EQ(map.TilesetFor(4), &terrain);
    EXPECT_EQ(map.TilesetFor(5), &props);
    EXPECT_EQ(map.TilesetFor(8), &props);
    EXPECT_EQ(map.TilesetFor(9), nullptr);
    EXPECT_EQ(map.layers[0].TileAt(1, 0).gid, 5u);
}

// The nearest statement wins: a layer's "solid" property goes before the tile's own, and the
// tile's property before its class. An empty cell is not solid under any of them.
TEST(TiledSolid, TilePropertyThenClassThenLayerOverride) {
    TiledMap map = Load("external.tmj");
    const TiledLayer& layer = map.layers[0];
    EXPECT_TRUE(map.IsSolid(layer, {1}));   // property solid = true
    EXPECT_TRUE(map.IsSolid(layer, {2}));   // class "Solid" (older "type" key)
    EXPECT_FALSE(map.IsSolid(layer, {3}));  // class "Solid" but property solid = false
    EXPECT_FALSE(map.IsSolid(layer, {4}));
    EXPECT_TRUE(map.IsSolid(layer, {8}));  // external tileset's class
    EXPECT_FALSE(map.IsSolid(layer, {5}));
    EXPECT_FALSE(map.IsSolid(layer, {0}));
    EXPECT_TRUE(map.IsSolid(layer, {2, true, true, true}));  // flips do not matter

    // The overrides go on copies of the layer, so the map stays as loaded for the checks further
    // down.
    TiledLayer solidLayer = layer;
    solidLayer.properties = {{"solid", "bool", true, ""}};
    EXPECT_TRUE(map.IsSolid(solidLayer, {4}));
    EXPECT_FALSE(map.IsSolid(solidLayer, {0}));
    TiledLayer decoLayer = layer;
    decoLayer.properties = {{"solid", "bool", false, ""}};
    EXPECT_FALSE(map.IsSolid(decoLayer, {1}));

    // One flag per cell, row by row, 5 x 3 = 15 in all. Gids 1 and 8 are solid, 5 and 0 are not,
    // and the last cell holds gid 4, which is not solid either.
    std::vector<bool> cells = map.SolidCells(layer);  // data 1,5,8,0.. ,4
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_EQ(std::vector<bool>(cells.begin(), cells.begin() + 4),
              (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(cells[14]);
}

// Reads one object of each kind: with properties, as a point, an ellipse, a polyline, a tile, and
// one filled in from a template file.
TEST(TiledObjects, ClassTypePropertiesShapesAndTemplates) {
    TiledMap map = Load("objects.tmj");
    ASSERT_EQ(map.layers.size(), 1u);
    const auto& objs = map.layers[0].objects;
    EXPECT_EQ(map.layers[0].kind, "objectgroup");
    ASSERT_EQ(objs.size(), 6u);

    const auto& hero = objs[0];
    EXPECT_EQ(hero.id, 1);
    EXPECT_EQ(hero.name, "Hero");
    EXPECT_EQ(hero.templateName, "Player");  // "class" key
    EXPECT_FLOAT_EQ(hero.y, 16.5f);
    EXPECT_FLOAT_EQ(hero.height, 24);
    struct Expect {
        const char* name;
        const char* type;
        json value;
    };
    const Expect expected[] = {
        {"Label.text", "string", "hi"},        {"Health.max", "int", 3},
        {"Walk.speed", "float", 4.5},          {"Walk.enabled", "bool", false},
        {"Sprite.tint", "color", "#80ff0000"}, {"Sprite.image", "file", "../sprites/hero.png"},
        {"Follow.target", "object", 2},        {"Stats", "class", {{"hp", 3}, {"reach", {{"far", 1.5}}}}},
        {"Sign.text", "string", "two\nlines"},
    };
    // Comparing the count as well means a property too many fails the test, not only a missing
    // one.
    ASSERT_EQ(hero.properties.size(), std::size(expected));
    for (const auto& e : expected) {
        const auto& p = Prop(hero.properties, e.name);
        EXPECT_EQ(p.type, e.type) << e.name;
        EXPECT_EQ(p.value, e.value) << e.name;
    }
    EXPECT_EQ(Prop(hero.properties, "Stats").propertyType, "Stats");
    // Needed beside the value check, because the JSON library finds 3 and 3.0 equal. Only this
    // tells that an int property was kept as a whole number.
    EXPECT_TRUE(Prop(hero.properties, "Health.max").value.is_number_integer());
    engine::Color tint;
    // The text holds alpha first: 80 is alpha, 128 of 255, then ff for red and 00 each for green
    // and blue.
    ASSERT_TRUE(engine::ParseTiledColor(Prop(hero.properties, "Sprite.tint").value.get<std::string>(), tint));
    EXPECT_NEAR(tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(tint.r, 1.f);
    EXPECT_EQ(tint.g, 0.f);

    const auto& bat = objs[1];
    EXPECT_EQ(bat.templateName, "EnemyFlying");  // "type" key
    EXPECT_TRUE(bat.point);
    EXPECT_FALSE(bat.visible);
    EXPECT_FLOAT_EQ(bat.rotation, 90);
    EXPECT_TRUE(objs[2].ellipse);
    EXPECT_EQ(objs[2].templateName, "");
    EXPECT_EQ(objs[3].polyline, (std::vector<engine::Vec2>{{0, 0}, {16, -8}, {32, 0}}));

    const auto& crate = objs[4];
    // The flip bits are taken out of the gid and kept as flags, so the gid can be compared with
    // plain tile numbers.
    EXPECT_EQ(crate.gid, 8u);
    EXPECT_TRUE(crate.flipV);
    EXPECT_FALSE(crate.flipH);

    const auto& coin = objs[5];  // from templates/coin.tj, its gid renumbered into the map's props tileset
    EXPECT_EQ(coin.name, "coin");
    EXPECT_EQ(coin.templateName, "Coin");
    EXPECT_FLOAT_EQ(coin.x, 64);
    EXPECT_FLOAT_EQ(coin.width, 16);
    EXPECT_EQ(coin.gid, 6u);
    EXPECT_TRUE(coin.flipH);
    EXPECT_EQ(Prop(coin.properties, "Coin.value").value, 5);
    EXPECT_EQ(Prop(coin.properties, "Coin.spin").value, true);
}

// Groups do not appear as layers of their own. Their children are listed in file order, each with
// the path of its groups and with what those groups pass down, so code that walks map.layers need
// not know about nesting.
TEST(TiledGroups, FlattenInOrderPassingVisibilityOffsetsAndProperties) {
    TiledMap map = Load("groups.tmj");
    ASSERT_EQ(map.layers.size(), 4u);
    const auto &back = map.layers[0], &ground = map.layers[1], &marks = map.layers[2], &sky = map.layers[3];
    EXPECT_EQ(back.name, "Back");
    EXPECT_FALSE(back.visible);
    EXPECT_EQ(ground.name, "Ground");
    EXPECT_EQ(ground.group, "Terrain");
    EXPECT_TRUE(ground.visible);
    EXPECT_FLOAT_EQ(ground.offsetX, 10);
    EXPECT_FLOAT_EQ(ground.offsetY, -4);
    EXPECT_FLOAT_EQ(ground.opacity, 0.5f);
    EXPECT_EQ(Prop(ground.properties, "depth").value, 7);  // its own wins over the group's
    EXPECT_EQ(Prop(ground.properties, "solid").value, true);
    EXPECT_TRUE(map.IsSolid(ground, {4}));
    EXPECT_EQ(marks.name, "Marks");
    // Names of nested groups are joined from the outside in with a slash.
    EXPECT_EQ(marks.group, "Terrain/Inner");
    EXPECT_EQ(marks.kind, "objectgroup");
    EXPECT_FALSE(marks.visible);  // its group is hidden
    EXPECT_EQ(Prop(marks.properties, "depth").value, 1);
    EXPECT_EQ(sky.kind, "imagelayer");
    EXPECT_EQ(sky.image, "images/sky.png");
    EXPECT_EQ(Prop(map.properties, "music").value, "level1");
    EXPECT_EQ(Prop(map.properties, "time").type, "float");
    // FindLayer gives the layer inside the map and not a copy, hence the comparison of addresses.
    EXPECT_EQ(map.FindLayer("Marks"), &marks);
}

// A small valid map the malformed cases below break one way each.
json ValidMap() {
    // One tileset of four tiles covers gids 1 to 4, so 5 is the first gid beyond it. The tile
    // layer must stay first and the object layer second, with Bat its first object and speed its
    // first property, because the helpers below go by position.
    return json::parse(R"({
      "type": "map", "orientation": "orthogonal", "infinite": false,
      "width": 2, "height": 2, "tilewidth": 16, "tileheight": 16,
      "tilesets": [{"firstgid": 1, "name": "t", "tilecount": 4, "columns": 2, "tilewidth": 16, "tileheight": 16,
                    "image": "t.png", "tiles": [{"id": 1, "type": "Solid"}]}],
      "layers": [
        {"id": 1, "name": "Ground", "type": "tilelayer", "width": 2, "height": 2, "data": [1, 2, 0, 4]},
        {"id": 2, "name": "Things", "type": "objectgroup", "objects": [
          {"id": 7, "name": "Bat", "type": "Enemy", "x": 1, "y": 2,
           "properties": [{"name": "speed", "type": "float", "value": 2}]}]}
      ]})");
}

// Writes each gid as four bytes, lowest first, so 1 becomes 01 00 00 00, then compresses them if
// asked and encodes the result. Any name other than zlib or gzip leaves the bytes uncompressed.
std::string Base64Tiles(const std::vector<uint32_t>& gids, const char* compression) {
    std::string bytes;
    for (uint32_t g : gids)
        for (int b = 0; b < 4; ++b) bytes.push_back(char((g >> (8 * b)) & 0xFF));
    // Both names are compared as std::string; comparing the plain pointers would compare addresses
    // and not letters.
    if (std::string(compression) == "zlib")
        bytes = engine::DeflateTileData(bytes, engine::TileCompression::Zlib);
    if (std::string(compression) == "gzip")
        bytes = engine::DeflateTileData(bytes, engine::TileCompression::Gzip);
    return engine::EncodeBase64(bytes);
}

// Sets the encoding, the compression and the data together and does not check that they agree.
// Some cases count on that and name a format the data is not in.
void SetBase64(json& m, std::string data, const char* compression) {
    json& g = m["layers"][0];
    g["encoding"] = "base64";
    g["compression"] = compression;
    g["data"] = std::move(data);
}

// This and the next two return references into the map they are given, so an assignment through
// them alters the document itself.
json& Ground(json& m) {
    return m["layers"][0];
}
json& Bat(json& m) {
    return m["layers"][1]["objects"][0];
}
json& BatProp(json& m) {
    return Bat(m)["properties"][0];
}

// One way to spoil ValidMap and the message it must lead to.
struct BadCase {
    const char* label;
    std::function<void(json&)> mutate;
    const char* expected;  // part of the message after the file name
};

// Expected texts also fix how a fault is located. A layer is named by its name, as in layer
// 'Ground', and by its index when it has no usable one: a layer that is the number 3 is "layer 1",
// one whose name is a number is "layer 0".
const BadCase kBadCases[] = {
    {"top level array", [](json& m) { m = json::array(); }, "not a Tiled map: the top level is an array"},
    {"a tileset file", [](json& m) { m["type"] = "tileset"; }, "not a Tiled map: 'type' is 'tileset'"},
    {"missing width", [](json& m) { m.erase("width"); }, "missing 'width'"},
    {"width as string", [](json& m) { m["width"] = "2"; }, "'width' must be a whole number, got a string"},
    {"width fractional", [](json& m) { m["width"] = 2.5; }, "'width' must be a whole number, got 2.5"},
    {"width negative", [](json& m) { m["width"] = -2; }, "map size -2x2 is out of range"},
    {"map too large",
     [](json& m) {
         // The product is 10,000,000,000 cells, more than 32 bits can count, so the size has to be
         // refused before anything is reserved for it.
         m["width"] = 100000;
         m["height"] = 100000;
     },
     "out of range"},
    {"zero tile size", [](json& m) { m["tilewidth"] = 0; }, "tile size 0x16 must be positive"},
    {"infinite with nothing painted",
     [](json& m) {
         // The width and height of 2 still in the document do not help: an infinite map is
         // measured by its tiles, and four zeros paint none.
         m["infinite"] = true;
         Ground(m)["data"] = {0, 0, 0, 0};
     },
     "an infinite map takes its size from its painted tiles, and it has none"},
    {"chunks in a finite map", [](json& m) { Ground(m)["chunks"] = json::array(); },
     "layer 'Ground': chunked tile data belongs to infinite maps"},
    {"infinite chunk without data",
     [](json& m) {
         // The layer keeps its plain data, but once chunks are present each chunk needs its own.
         m["infinite"] = true;
         Ground(m)["chunks"] = {{{"x", 0}, {"y", 0}, {"width", 2}, {"height", 2}}};
     },
     "layer 'Ground': chunk 0: missing 'data'"},
    {"infinite chunk of the wrong size",
     [](json& m) {
         // A chunk of 2 x 3 needs 6 tiles and only 4 are given.
         m["infinite"] = true;
         Ground(m)["chunks"] = {{{"x", 0}, {"y", 0}, {"width", 2}, {"height", 3}, {"data", {1, 2, 0, 4}}}};
     },
     "layer 'Ground': chunk 0: data has 4 tiles, expected 6"},
    {"infinite chunk with a gid beyond",
     [](json& m) {
         // Positions in messages count from the map's origin and not the chunk's. The bad gid is
         // fourth in a chunk two wide, so it sits at (1, 1) inside it, which is (-16 + 1, 0 + 1) =
         // (-15, 1).
         m["infinite"] = true;
         Ground(m)["chunks"] = {{{"x", -16}, {"y", 0}, {"width", 2}, {"height", 2}, {"data", {1, 2, 0, 9}}}};
     },
     "tile at (-15, 1) has gid 9, beyond every tileset"},
    {"infinite chunk far away",
     [](json& m) {
         // The number still fits a signed 32-bit integer, so reading it succeeds and only the
         // range check can refuse it.
         m["infinite"] = true;
         Ground(m)["chunks"] = {
             {{"x", 2000000000}, {"y", 0}, {"width", 2}, {"height", 2}, {"data", {1, 2, 0, 4}}}};
     },
     "chunk at (2000000000, 0) is out of range"},
    {"infinite as int", [](json& m) { m["infinite"] = 1; }, "'infinite' must be true or false"},
    {"isometric", [](json& m) { m["orientation"] = "isometric"; },
     "orientation 'isometric' is not supported"},
    {"no layers", [](json& m) { m.erase("layers"); }, "missing 'layers'"},
    {"layers object", [](json& m) { m["layers"] = json::object(); }, "'layers' must be an array"},
    {"layer not object", [](json& m) { m["layers"][1] = 3; }, "layer 1: a layer must be an object"},
    {"layer without type", [](json& m) { Ground(m).erase("type"); }, "layer 'Ground': missing 'type'"},
    {"unknown layer type", [](json& m) { Ground(m)["type"] = "hexlayer"; },
     "layer 'Ground': unknown layer type"},
    {"layer name number", [](json& m) { Ground(m)["name"] = 5; }, "layer 0: 'name' must be a string"},
    {"layer visible string", [](json& m) { Ground(m)["visible"] = "yes"; },
     "layer 'Ground': 'visible' must be true or false"},
    {"too few tiles",
     [](json& m) {
         Ground(m)["data"] = {1, 2, 0};
     },
     "layer 'Ground': data has 3 tiles, expected 4"},
    {"too many tiles",
     [](json& m) {
         Ground(m)["data"] = {1, 2, 0, 0, 0};
     },
     "data has 5 tiles, expected 4"},
    {"no data", [](json& m) { Ground(m).erase("data"); }, "layer 'Ground': missing 'data'"},
    {"chunks",
     [](json& m) {
         // Without "infinite" the map counts as finite, and the message speaks of the chunks, not
         // of the data that is missing too.
         Ground(m).erase("data");
         Ground(m)["chunks"] = json::array();
     },
     "chunked tile data"},
    {"data object", [](json& m) { Ground(m)["data"] = json::object(); },
     "'data' must be an array of tile ids"},
    {"tile id string", [](json& m) { Ground(m)["data"][3] = "4"; }, "data[3] is not a tile id: \"4\""},
    {"tile id negative", [](json& m) { Ground(m)["data"][0] = -1; }, "data[0] is not a tile id: -1"},
    {"tile id over 32 bits", [](json& m) { Ground(m)["data"][0] = 4294967296ll; },
     "data[0] is not a tile id"},
    {"layer size missing", [](json& m) { Ground(m).erase("width"); }, "layer 'Ground': missing 'width'"},
    {"gid beyond tilesets", [](json& m) { Ground(m)["data"][3] = 5; },
     "tile at (1, 1) has gid 5, beyond every tileset"},
    {"flipped gid beyond", [](json& m) { Ground(m)["data"][2] = 0x80000009u; }, "tile at (0, 1) has gid 9"},
    {"no tilesets", [](json& m) { m.erase("tilesets"); }, "tile at (0, 0) has gid 1, beyond every tileset"},
    {"csv compressed", [](json& m) { Ground(m)["compression"] = "zlib"; }, "compression 'zlib' needs base64"},
    {"unknown encoding", [](json& m) { Ground(m)["encoding"] = "hex"; }, "unknown encoding 'hex'"},
    {"base64 not string",
     [](json& m) {
         // Must come first, as it writes the data itself; the list then replaces the text while
         // the encoding stays base64.
         SetBase64(m, "", "");
         Ground(m)["data"] = {1, 2};
     },
     "base64 'data' must be a string"},
    {"bad base64", [](json& m) { SetBase64(m, "AQAA*AAA", ""); },
     "layer 'Ground': data: bad base64 at character 5"},
    {"base64 cut", [](json& m) { SetBase64(m, "AQAAAAI", ""); }, "bad base64: length is not a multiple of 4"},
    {"base64 odd bytes", [](json& m) { SetBase64(m, "AQAAAAIA", ""); },
     "data is 6 bytes, not a whole number of 4-byte tiles"},
    {"base64 short",
     [](json& m) {
         // Three gids make 12 bytes, a whole number of tiles, so only the count is wrong.
         SetBase64(m, Base64Tiles({1, 2, 3}, ""), "");
     },
     "data has 3 tiles, expected 4"},
    {"bad zlib", [](json& m) { SetBase64(m, engine::EncodeBase64("not zlib at all"), "zlib"); },
     "data: bad zlib data"},
    {"cut zlib",
     [](json& m) {
         // Twelve characters are a multiple of 4 and so still decode as base64. The fault first
         // shows in the compressed stream, which ends after 9 bytes.
         SetBase64(m, Base64Tiles({1, 2, 3, 4}, "zlib").substr(0, 12), "zlib");
     },
     "bad zlib data"},
    {"gzip said zlib",
     [](json& m) {
         // The two formats have different headers. The stated compression is taken at its word
         // here and in the next row; the loader does not work out the real one from the bytes.
         SetBase64(m, Base64Tiles({1, 2, 3, 4}, "gzip"), "zlib");
     },
     "bad zlib data"},
    {"zlib said gzip",
     [](json& m) {
         SetBase64(m, Base64Tiles({1, 2, 3, 4}, "zlib"), "gzip");
     },
     "bad gzip data"},
    {"zlib short",
     [](json& m) {
         // The stream itself is sound, so the count can only be judged after inflating.
         SetBase64(m, Base64Tiles({1, 2, 3}, "zlib"), "zlib");
     },
     "data has 3 tiles, expected 4"},
    {"zlib gid beyond",
     [](json& m) {
         // The count is right this time, and the gids are checked after inflating, just as for
         // plain lists.
         SetBase64(m, Base64Tiles({1, 2, 3, 77}, "zlib"), "zlib");
     },
     "gid 77, beyond"},
    {"zstd not zstd", [](json& m) { SetBase64(m, "AAAA", "zstd"); }, "data: bad zstd data"},
    {"zstd cut short",
     [](json& m) {
         // Sixteen zero bytes are four empty tiles, the right amount for this layer. Whole, this
         // data would load, so the three bytes cut from the end are the only fault.
         std::string bytes(16, '\0');
         std::string packed = engine::DeflateTileData(bytes, engine::TileCompression::Zstd);
         SetBase64(m, engine::EncodeBase64(packed.substr(0, packed.size() - 3)), "zstd");
     },
     "bad zstd data"},
    {"unknown compression", [](json& m) { SetBase64(m, "AAAA", "lz4"); }, "unknown compression 'lz4'"},
    {"tileset not object", [](json& m) { m["tilesets"][0] = "t.tsj"; },
     "tileset 0: a tileset entry must be an object"},
    {"tileset no firstgid", [](json& m) { m["tilesets"][0].erase("firstgid"); },
     "tileset 0: missing 'firstgid'"},
    {"tileset firstgid 0", [](json& m) { m["tilesets"][0]["firstgid"] = 0; }, "'firstgid' must be 1 or more"},
    {"tileset no tilecount nor image size", [](json& m) { m["tilesets"][0].erase("tilecount"); },
     "tileset 0: no 'tilecount', and no image size to count the tiles from (its image 't.png' gives none)"},
    {"counted tiles end where the image does",
     [](json& m) {
         // An image of 32 x 16 holds two tiles of 16 x 16, so the gids end at 2 and 3 is the first
         // one beyond.
         m["tilesets"][0].erase("tilecount");
         m["tilesets"][0]["imagewidth"] = 32;
         m["tilesets"][0]["imageheight"] = 16;
         m["layers"][0]["data"] = {1, 2, 0, 3};
     },
     "gid 3, beyond every tileset"},
    {"tileset tile size", [](json& m) { m["tilesets"][0]["tilewidth"] = "16"; },
     "'tilewidth' must be a whole number"},
    {"older tiles entry not object",
     [](json& m) {
         // Older files keep tiles in an object keyed by id, so a JSON object is a legal form here
         // and only the entry under "1" is wrong.
         m["tilesets"][0]["tiles"] = {{"1", 5}};
     },
     "tile '1' must be an object"},
    {"older tile id not a number",
     [](json& m) {
         // In this form the key is the tile id, so it must read as a whole number even though JSON
         // stores it as text.
         m["tilesets"][0]["tiles"] = {{"one", json::object()}};
     },
     "tile id 'one' is not a whole number"},
    {"tiles neither list nor object", [](json& m) { m["tilesets"][0]["tiles"] = 3; },
     "'tiles' must be an array"},
    {"tileset tile no id", [](json& m) { m["tilesets"][0]["tiles"][0].erase("id"); }, "tiles[0] has no 'id'"},
    {"tileset tile bad prop",
     [](json& m) {
         // The text "yes" is not turned into true. The message gives the tile's id, 1, as this
         // entry still has it.
         m["tilesets"][0]["tiles"][0]["properties"] = {
             {{"name", "solid"}, {"type", "bool"}, {"value", "yes"}}};
     },
     "tileset 0: tile 1: property 'solid': bool property must hold true or false, got a string"},
    {"tilesets overlap",
     [](json& m) {
         // A copy of the first tileset starting at 3 covers gids 3 to 6 and so shares 3 and 4 with
         // it. The new name lets the message tell the two apart.
         json t = m["tilesets"][0];
         t["firstgid"] = 3;
         t["name"] = "u";
         m["tilesets"].push_back(t);
     },
     "tileset 'u' (firstgid 3) overlaps tileset 't' (gids 1-4)"},
    {"missing xml tileset",
     [](json& m) {
         // An XML tileset is a form the loader reads, so the complaint is that the file cannot be
         // opened and not that its kind is unknown.
         m["tilesets"][0] = {{"firstgid", 1}, {"source", "t.tsx"}};
     },
     "tileset 0: 't.tsx': cannot open"},
    {"missing tileset file",
     [](json& m) {
         m["tilesets"][0] = {{"firstgid", 1}, {"source", "none.tsj"}};
     },
     "tileset 0: 'none.tsj': cannot open"},
    {"tileset source number",
     [](json& m) {
         m["tilesets"][0] = {{"firstgid", 1}, {"source", 4}};
     },
     "'source' must be a file name"},
    {"properties neither list nor object", [](json& m) { m["properties"] = "music"; },
     "'properties' must be an array"},
    {"older property types not object",
     [](json& m) {
         // The object of values is a legal older form, which leaves the types beside it as the
         // only fault.
         m["properties"] = {{"music", "forest"}};
         m["propertytypes"] = "string";
     },
     "'propertytypes' must be an object"},
    {"property no name", [](json& m) { BatProp(m).erase("name"); },
     "object 7 'Bat': property 0 has no 'name'"},
    {"property no value", [](json& m) { BatProp(m).erase("value"); }, "property 'speed': missing 'value'"},
    {"float as string", [](json& m) { BatProp(m)["value"] = "fast"; },
     "property 'speed': float property must hold a number, got a string"},
    {"int fractional",
     [](json& m) {
         BatProp(m) = {{"name", "n"}, {"type", "int"}, {"value", 1.5}};
     },
     "int property must hold a whole number"},
    {"int too big",
     [](json& m) {
         // A whole number, but 2 to the power of 40 needs more than 32 bits. The ll suffix
         // matters, because shifting a plain int that far is undefined.
         BatProp(m) = {{"name", "n"}, {"type", "int"}, {"value", 1ll << 40}};
     },
     "does not fit 32 bits"},
    {"bool as int",
     [](json& m) {
         // Numbers do not stand in for true and false, not even 1.
         BatProp(m) = {{"name", "b"}, {"type", "bool"}, {"value", 1}};
     },
     "bool property must hold true or false"},
    {"bad colour",
     [](json& m) {
         BatProp(m) = {{"name", "c"}, {"type", "color"}, {"value", "#12"}};
     },
     "'#12' is not a colour"},
    {"colour not hex",
     [](json& m) {
         // The length is right, eight digits, so this row reaches the check of the digits, while
         // the one above fails on its length.
         BatProp(m) = {{"name", "c"}, {"type", "color"}, {"value", "#ff00zz00"}};
     },
     "is not a colour"},
    {"file as number",
     [](json& m) {
         BatProp(m) = {{"name", "f"}, {"type", "file"}, {"value", 3}};
     },
     "file property must hold a string"},
    {"object as string",
     [](json& m) {
         // An object reference holds the id of its target; a name is refused.
         BatProp(m) = {{"name", "o"}, {"type", "object"}, {"value", "Hero"}};
     },
     "object property must hold a whole number"},
    {"class as array",
     [](json& m) {
         BatProp(m) = {{"name", "k"}, {"type", "class"}, {"value", json::array()}};
     },
     "class property must hold an object"},
    {"unknown prop type", [](json& m) { BatProp(m)["type"] = "vector"; }, "unknown property type 'vector'"},
    {"property not object", [](json& m) { Bat(m)["properties"][0] = 1; }, "property 0 must be an object"},
    {"objects object", [](json& m) { m["layers"][1]["objects"] = json::object(); },
     "layer 'Things': 'objects' must be an array"},
    {"object not object", [](json& m) { m["layers"][1]["objects"][0] = "Bat"; },
     "layer 'Things': object must be an object"},
    {"object x string", [](json& m) { Bat(m)["x"] = "1"; },
     "layer 'Things': object 7 'Bat': 'x' must be a number"},
    {"object gid beyond", [](json& m) { Bat(m)["gid"] = 0x40000063u; },
     "object 7 'Bat': gid 99 is beyond every tileset"},
    {"object gid string", [](json& m) { Bat(m)["gid"] = "1"; }, "'gid' is not a tile id"},
    {"object class number", [](json& m) { Bat(m)["class"] = 3; }, "'class' must be a string"},
    {"polygon point",
     [](json& m) {
         // The list is an array as it should be, but its entries must be points with x and y.
         Bat(m)["polygon"] = {1, 2};
     },
     "polygon[0] must be an object"},
    {"polyline x",
     [](json& m) {
         Bat(m)["polyline"] = {{{"x", "0"}, {"y", 0}}};
     },
     "polyline[0]: 'x' must be a number"},
    {"missing xml template", [](json& m) { Bat(m)["template"] = "bat.tx"; },
     "object 7 'Bat': template 'bat.tx': cannot open"},
    {"missing template", [](json& m) { Bat(m)["template"] = "bat.tj"; }, "template 'bat.tj': cannot open"},
    {"template number", [](json& m) { Bat(m)["template"] = 2; }, "'template' must be a file name"},
    {"group no layers",
     [](json& m) {
         m["layers"][1] = {{"name", "G"}, {"type", "group"}};
     },
     "layer 'G': missing 'layers'"},
    {"nested group fault",
     [](json& m) {
         // The good tile layer is copied into a group and its data is then cut to one tile, so the
         // message must give the path G/Ground and not the bare layer name.
         m["layers"][1] = {{"name", "G"}, {"type", "group"}, {"layers", {Ground(m)}}};
         m["layers"][1]["layers"][0]["data"] = {1};
     },
     "layer 'G/Ground': data has 1 tiles, expected 4"},
    {"groups too deep",
     [](json& m) {
         // The layer in the middle is a good one, so the 70 groups around it are the only fault.
         json inner = Ground(m);
         for (int i = 0; i < 70; ++i) inner = {{"name", "g"}, {"type", "group"}, {"layers", {inner}}};
         m["layers"] = {inner};
     },
     "groups are nested too deep"},
};

class TiledMalformed : public testing::TestWithParam<BadCase> {};

// Each row must fail with a message that starts with the map's name and holds the expected part.
// Missing tilesets and templates are looked for in the fixture folder.
TEST_P(TiledMalformed, FailsNamingFileAndFault) {
    json doc = ValidMap();
    GetParam().mutate(doc);
    TiledMap out;
    // A marker value: if a failed parse had written into the map, the 99 would be gone at the end.
    out.width = 99;  // must survive a failed parse
    std::string error;
    EXPECT_FALSE(engine::ParseTiledMap(doc.dump(), "level-03.tmj", FixtureDir(), out, error));
    // rfind with position 0 can match only at the very start, so this asks whether the message
    // begins with the file name.
    EXPECT_EQ(error.rfind("level-03.tmj: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    EXPECT_EQ(out.width, 99);
}

// Labels are plain phrases, so each character that is no letter or digit becomes an underscore.
// Two labels must not turn into the same name that way, as test names have to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, TiledMalformed, testing::ValuesIn(kBadCases), [](const auto& info) {
    std::string name = info.param.label;
    // The cast in the loop is needed because isalnum is undefined for a negative char.
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// The base of the malformed cases must load as it is, or a row could fail for a reason that is not
// its own.
TEST(TiledMalformedFiles, ValidBaseMapLoads) {
    TiledMap map;
    std::string error;
    ASSERT_TRUE(engine::ParseTiledMap(ValidMap().dump(), "level-03.tmj", "", map, error)) << error;
    EXPECT_EQ(map.path, "level-03.tmj");
    EXPECT_EQ(map.layers[1].objects[0].templateName, "Enemy");
}

// What older Tiled saved, read as today's form: no 'tilecount' (counted
// from the image, its margin and spacing), tiles and their properties kept
// by id in objects, and properties as an object of values.
TEST(TiledOlderForms, ReadAsTheirCurrentForm) {
    // Rewrites the tileset and the map's properties in their older form, then asks for the same
    // facts the current form would give.
    json doc = ValidMap();
    json& ts = doc["tilesets"][0];
    ts.erase("tilecount");
    ts.erase("columns");
    ts["margin"] = 1;
    ts["spacing"] = 2;
    ts["imagewidth"] = 36;   // 1 + 16 + 2 + 16 + 1: two columns
    ts["imageheight"] = 54;  // three rows, and 1 pixel spare
    // Keys are ids inside the tileset. Tile 1 keeps its class and tile 4 an image of its own.
    ts["tiles"] = {{"1", {{"type", "Solid"}}}, {"4", {{"image", "extra.png"}}}};
    // Tile 2 here is gid 3, as the tileset starts at 1. Its type table names only depth, so
    // "solid" has to get its type from its value.
    ts["tileproperties"] = {{"2", {{"solid", true}, {"depth", 3}}}};
    ts["tilepropertytypes"] = {{"2", {{"depth", "float"}}}};
    doc["properties"] = {{"music", "level1"}, {"lives", 3}, {"time", 2}};
    doc["propertytypes"] = {{"time", "float"}};
    // Gid 6 is the last of 2 x 3 tiles, so the map would be refused if the count came out any
    // smaller.
    doc["layers"][0]["data"] = {1, 2, 3, 6};
    TiledMap map;
    std::string error;
    ASSERT_TRUE(engine::ParseTiledMap(doc.dump(), "old.json", "", map, error)) << error;
    // Refers into map, so it must not be read after the second parse below fills the same map
    // again.
    const engine::TiledTileset& t = map.tilesets[0];
    EXPECT_EQ(t.tileCount, 6);
    EXPECT_EQ(t.columns, 2);
    EXPECT_EQ(t.tileClass.at(1), "Solid");
    EXPECT_EQ(t.tileImage.at(4), "extra.png");
    ASSERT_EQ(t.tileProperties.count(2), 1u);
    EXPECT_TRUE(engine::FindTiledProperty(t.tileProperties.at(2), "solid")->value.get<bool>());
    EXPECT_EQ(engine::FindTiledProperty(t.tileProperties.at(2), "depth")->type, "float");
    EXPECT_TRUE(map.IsSolid(map.layers[0], map.layers[0].tiles[1]));  // gid 2: local 1, class Solid
    EXPECT_TRUE(map.IsSolid(map.layers[0], map.layers[0].tiles[2]));  // gid 3: local 2, property solid
    EXPECT_EQ(engine::FindTiledProperty(map.properties, "music")->value, "level1");
    // No type is declared for lives, so the whole number 3 makes it an int. The value of time is
    // whole as well, but its declared type makes it a float.
    EXPECT_EQ(engine::FindTiledProperty(map.properties, "lives")->type, "int");
    EXPECT_EQ(engine::FindTiledProperty(map.properties, "time")->type, "float");

    // An image collection without a count: as far as its ids reach.
    json collection = ValidMap();
    // No image and no count: the highest id is 3, so the tileset spans ids 0 to 3, which is 4
    // tiles although only two are listed.
    collection["tilesets"][0] = {{"firstgid", 1},
                                 {"name", "c"},
                                 {"tilewidth", 16},
                                 {"tileheight", 16},
                                 {"tiles", {{"0", {{"image", "a.png"}}}, {"3", {{"image", "b.png"}}}}}};
    ASSERT_TRUE(engine::ParseTiledMap(collection.dump(), "old.json", "", map, error)) << error;
    EXPECT_EQ(map.tilesets[0].tileCount, 4);
}

TEST(TiledOlderForms, ATilesetWithoutSizesCountsFromItsPng) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("hilt-png-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The signature and an IHDR chunk saying 48 x 32: enough for the header.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                 'I',  'H', 'D', 'R', 0,    0,    0,    48,   0, 0, 0, 32};
    // Written under the name ValidMap's tileset uses for its image, or the loader would not find
    // it. Binary mode keeps the newline bytes of the signature as they are, and the temporary
    // stream is closed before the map is parsed.
    std::ofstream(dir / "t.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    json doc = ValidMap();
    doc["tilesets"][0].erase("tilecount");
    doc["tilesets"][0].erase("columns");
    TiledMap map;
    std::string error;
    // The folder is passed as the place that relative names start from, which is how t.png is
    // found.
    ASSERT_TRUE(engine::ParseTiledMap(doc.dump(), "png.json", dir.string(), map, error)) << error;
    // 48 / 16 gives 3 columns and 32 / 16 gives 2 rows, so 6 tiles.
    EXPECT_EQ(map.tilesets[0].tileCount, 6);
    EXPECT_EQ(map.tilesets[0].columns, 3);
    fs::remove_all(dir);
}

// The map's name always leads the message, and when a tileset file is at fault its name follows,
// so that the file to mend can be told from the one that was opened.
TEST(TiledMalformedFiles, FileFaultsNameTheFiles) {
    struct Case {
        std::string path;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {Fixture("no-such-map.tmj"), {"no-such-map.tmj: cannot open"}},
        {Fixture("missing-tileset.tmj"), {"missing-tileset.tmj: tileset 0: 'nowhere.tsj': cannot open"}},
        {Fixture("broken-tileset.tmj"),
         {"broken-tileset.tmj: tileset 0: 'tilesets/broken.tsj': not valid JSON", "line 2"}},
        {Fixture("tilesets"), {"tilesets"}},  // a folder, not a file
    };
    for (const auto& c : cases) {
        TiledMap map;
        std::string error;
        EXPECT_FALSE(engine::LoadTiledMap(c.path, map, error)) << c.path;
        for (const auto& part : c.parts) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
    TiledMap map;
    std::string error;
    // The text ends in the middle of an object, so it fails as JSON before any map rule applies.
    EXPECT_FALSE(engine::ParseTiledMap("{\"width\": 2,", "x.tmj", "", map, error));
    EXPECT_EQ(error.rfind("x.tmj: not valid JSON: ", 0), 0u) << error;
}

// Every field of a valid map replaced by every wrong kind of value, and the
// text cut at every length: each must load or fail with a message, never crash.
TEST(TiledRobustness, WrongTypesAndCutTextNeverCrash) {
    std::ifstream in(Fixture("objects.tmj"));
    const json base = json::parse(in);
    // One value of each JSON kind, and numbers that often slip through: negative, fractional,
    // zero, and one just past 32 bits.
    const json junk[] = {nullptr, "x", -1, 1.5, 4294967296ll, json::array(), json::object(), true, 0};
    std::vector<json::json_pointer> places;
    // Walks the document depth first and notes the path of each value, containers as well as
    // leaves, starting with the root itself. It calls itself through the std::function, which is
    // why it is captured by reference.
    std::function<void(const json&, const json::json_pointer&)> collect = [&](const json& v, const auto& at) {
        places.push_back(at);
        if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it) collect(it.value(), at / it.key());
        if (v.is_array())
            for (size_t i = 0; i < v.size(); ++i) collect(v[i], at / i);
    };
    collect(base, json::json_pointer());
    std::string error;
    int failures = 0;
    for (const auto& at : places) {
        for (const json& j : junk) {
            // A new copy for each replacement, so that only one place is wrong at a time. At the
            // root path the whole document is replaced.
            json doc = base;
            doc[at] = j;
            TiledMap map;
            if (!engine::ParseTiledMap(doc.dump(), "fuzz.tmj", FixtureDir(), map, error)) {
                ++failures;
                // Not every replacement has to fail, as a number may still fit its place. One that
                // does fail must say which file it was.
                ASSERT_EQ(error.rfind("fuzz.tmj: ", 0), 0u) << at << " -> " << j << ": " << error;
            }
        }
    }
    // Keeps the test from passing on a loader that accepts anything: on average more than one of
    // the nine values must be refused per place.
    EXPECT_GT(failures, int(places.size()));
    const std::string text = base.dump();
    // Tries each third length and stops short of the full text. A JSON object that lacks its end
    // is never valid, so each of these must fail.
    for (size_t n = 0; n < text.size(); n += 3) {
        TiledMap map;
        EXPECT_FALSE(engine::ParseTiledMap(text.substr(0, n), "fuzz.tmj", FixtureDir(), map, error));
    }
}

// Damages tile data after compression and before base64, so the text always decodes and the damage
// reaches the decompressor or the tile check.
TEST(TiledRobustness, RandomBytesInTileDataNeverCrash) {
    std::mt19937 rng(1234);
    for (const char* compression : {"", "zlib", "gzip"}) {
        for (int i = 0; i < 300; ++i) {
            // The zlib bytes are only a start; the two lines after it replace them for the plain
            // and the gzip rounds.
            std::string bytes = engine::DeflateTileData(std::string(16, '\1'), engine::TileCompression::Zlib);
            if (std::string(compression).empty()) bytes = std::string(16, '\0');
            if (std::string(compression) == "gzip")
                bytes = engine::DeflateTileData(std::string(16, '\0'), engine::TileCompression::Gzip);
            // One byte is overwritten, and in about half of the rounds the data is also cut to a
            // random shorter length, which may be none at all.
            bytes[rng() % bytes.size()] = char(rng());
            if (rng() % 2) bytes.resize(rng() % bytes.size());
            json doc = ValidMap();
            SetBase64(doc, engine::EncodeBase64(bytes), compression);
            TiledMap map;
            std::string error;
            // A damaged map may still load, for instance when a plain gid changes to another valid
            // one. Only a failure is looked at, and it must blame the right layer.
            if (!engine::ParseTiledMap(doc.dump(), "fuzz.tmj", "", map, error)) {
                EXPECT_EQ(error.rfind("fuzz.tmj: layer 'Ground': ", 0), 0u) << error;
            }
        }
    }
}

// Lengths 0 to 19 include each remainder after division by 3, so endings with no, one and two
// padding signs are all tried.
TEST(TiledCodec, Base64RoundTripsEveryLength) {
    std::string bytes;
    for (int n = 0; n < 20; ++n) {
        std::string decoded, error;
        ASSERT_TRUE(engine::DecodeBase64(engine::EncodeBase64(bytes), decoded, error)) << error;
        EXPECT_EQ(decoded, bytes);
        // Values begin at 200 and wrap at 256 (200, 237, 18), so bytes above 127 take part, where
        // a signed char would show.
        bytes.push_back(char(n * 37 + 200));
    }
    std::string out, error;
    // A line break between groups is skipped. Padding may only end the text: in the middle of a
    // group, or as a group of its own, it is refused.
    EXPECT_TRUE(engine::DecodeBase64("TWFu\nTWE=", out, error));
    EXPECT_EQ(out, "ManMa");
    EXPECT_FALSE(engine::DecodeBase64("TW=u", out, error));
    EXPECT_FALSE(engine::DecodeBase64("TWFu====", out, error));
}

// Inflating takes a limit because a small packed text can unfold into a huge one. A result of
// exactly the limit, 1,048,576 bytes here, is still accepted, while the same data against a limit
// of 1000 fails and names it.
TEST(TiledCodec, InflateStopsAtTheLimit) {
    std::string big(1 << 20, 'a');
    std::string packed = engine::DeflateTileData(big, engine::TileCompression::Gzip), out, error;
    EXPECT_TRUE(engine::InflateTileData(packed, engine::TileCompression::Gzip, big.size(), out, error))
        << error;
    EXPECT_EQ(out, big);
    EXPECT_FALSE(engine::InflateTileData(packed, engine::TileCompression::Gzip, 1000, out, error));
    EXPECT_NE(error.find("beyond 1000 bytes"), std::string::npos) << error;
}

class TiledWriterRoundTrip : public testing::TestWithParam<const char*> {};

// Loads a map, writes it and reads the text again, then compares what the two maps hold. Their
// texts could not be compared, since an external tileset comes back embedded.
TEST_P(TiledWriterRoundTrip, WrittenMapReadsBackTheSame) {
    TiledMap map = Load(GetParam());
    std::string text = engine::WriteTiledMapJson(map);
    TiledMap again;
    std::string error;
    // The fixture folder is passed again so that relative names mean the same as on the first
    // load.
    ASSERT_TRUE(engine::ParseTiledMap(text, "written.tmj", FixtureDir(), again, error)) << error << "\n"
                                                                                        << text;
    ExpectSameContent(map, again);
    for (const auto& ts : again.tilesets) EXPECT_TRUE(ts.source.empty());  // embedded
}

INSTANTIATE_TEST_SUITE_P(Files, TiledWriterRoundTrip,
                         testing::Values("csv.tmj", "external.tmj", "objects.tmj", "groups.tmj"));

// Puts repeated and missing ids into a map and expects the writer to give out free ones, since ids
// must be unique within a map.
TEST(TiledWriter, WritesWhatTheEditorExpectsAndFreshIds) {
    TiledMap map = Load("csv.tmj");
    TiledLayer copy = map.layers[0];  // same id 1: must be renumbered
    copy.name = "Copy";
    TiledLayer things;
    things.name = "Things";
    things.kind = "objectgroup";
    // The ids 4, 4 and 0 come out as 4, 5 and 6: the first 4 is kept, and the other two get new
    // ids above it.
    things.objects.resize(3);
    things.objects[0].id = 4;
    things.objects[1].id = 4;  // repeated
    things.objects[2].id = 0;  // missing
    map.layers.push_back(copy);
    map.layers.push_back(things);

    std::string text = engine::WriteTiledMapJson(map);
    json j = json::parse(text);
    EXPECT_EQ(j["orientation"], "orthogonal");
    EXPECT_EQ(j["renderorder"], "right-down");
    EXPECT_EQ(j["infinite"], false);
    EXPECT_EQ(j["type"], "map");
    EXPECT_TRUE(j["version"].is_string());
    EXPECT_TRUE(j["tiledversion"].is_string());
    // Collected in a set, so a repeated id would leave fewer than three entries and fail the
    // comparison. The next free id must be one above the highest used.
    std::set<int> layerIds;
    for (const auto& l : j["layers"]) layerIds.insert(l["id"].get<int>());
    EXPECT_EQ(layerIds, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(j["nextlayerid"], 4);
    std::set<int> objectIds;
    for (const auto& o : j["layers"][2]["objects"]) objectIds.insert(o["id"].get<int>());
    EXPECT_EQ(objectIds, (std::set<int>{4, 5, 6}));
    EXPECT_EQ(j["nextobjectid"], 7);
    // Index 7 is row 1, column 2, the tile with gid 3 and only its second flag set, which is bit
    // 30.
    EXPECT_EQ(j["layers"][0]["data"][7], 0x40000003u);  // flip bits written back into the gid
    EXPECT_NE(text.find("\n  1,2,0,0,3,\n"), std::string::npos) << text;  // one map row per line
}

// Turns drawn rows into one flat list, where # is solid and any other character is empty. The
// width is not kept, so each case has to state it separately.
std::vector<bool> Grid(std::initializer_list<const char*> rows) {
    std::vector<bool> cells;
    for (const char* r : rows)
        for (const char* c = r; *c; ++c) cells.push_back(*c == '#');
    return cells;
}

// Rectangles are given as x, y, width, height and compared in order, so the order of the result is
// part of what is fixed: by top row, then from left to right.
TEST(MergeSolidTiles, SmallGrids) {
    struct Case {
        const char* label;
        int w, h;
        std::vector<bool> cells;
        std::vector<TileRect> rects;
    };
    // Runs are joined downwards only when they start and end alike. In the L shape the first two
    // rows share the run at column 0 and become one 1 x 2 rectangle, while the wider bottom row
    // stands alone. Cells that do not match the stated size give no rectangles.
    const Case cases[] = {
        {"full", 3, 2, Grid({"###", "###"}), {{0, 0, 3, 2}}},
        {"empty", 3, 2, Grid({"...", "..."}), {}},
        {"L shape", 3, 3, Grid({"#..", "#..", "###"}), {{0, 0, 1, 2}, {0, 2, 3, 1}}},
        {"checkerboard",
         3,
         3,
         Grid({"#.#", ".#.", "#.#"}),
         {{0, 0, 1, 1}, {2, 0, 1, 1}, {1, 1, 1, 1}, {0, 2, 1, 1}, {2, 2, 1, 1}}},
        {"columns split by a gap row", 2, 3, Grid({"##", "..", "##"}), {{0, 0, 2, 1}, {0, 2, 2, 1}}},
        {"two pillars and a floor",
         5,
         3,
         Grid({"#...#", "#...#", "#####"}),
         {{0, 0, 1, 2}, {4, 0, 1, 2}, {0, 2, 5, 1}}},
        {"single cell", 1, 1, Grid({"#"}), {{0, 0, 1, 1}}},
        {"size mismatch", 3, 3, Grid({"###"}), {}},
        {"no size", 0, 0, {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::MergeSolidTiles(c.w, c.h, c.cells), c.rects) << c.label;
}

// Checks rules that hold for any grid in place of fixed results: each solid cell lies in exactly
// one rectangle, no empty cell in any, and there are no more rectangles than horizontal runs.
TEST(MergeSolidTiles, RandomGridsAreCoveredExactlyOnce) {
    std::mt19937 rng(20240601);
    for (int round = 0; round < 300; ++round) {
        int w = 1 + int(rng() % 40), h = 1 + int(rng() % 20);
        // From 0 to 100 percent, so quite empty and quite full grids can come up too.
        unsigned density = rng() % 101;
        std::vector<bool> solid(size_t(w * h));
        for (size_t i = 0; i < solid.size(); ++i) solid[i] = rng() % 100 < density;
        std::vector<int> covered(solid.size(), 0);
        // Counts unbroken runs of solid cells in each row: a run starts at a solid cell that is
        // first in its row or follows an empty one. The row ##.# has two.
        size_t rowRuns = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (solid[size_t(y * w + x)] && (x == 0 || !solid[size_t(y * w + x - 1)])) ++rowRuns;
        auto rects = engine::MergeSolidTiles(w, h, solid);
        for (const auto& r : rects) {
            // Must come before the counting below, which uses the rectangle to index covered
            // without any further check.
            ASSERT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h);
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x) ++covered[size_t(y * w + x)];
        }
        // A count of 0 on a solid cell is a gap, 2 an overlap, and 1 on an empty cell a rectangle
        // that reaches too far.
        for (size_t i = 0; i < solid.size(); ++i)
            ASSERT_EQ(covered[i], solid[i] ? 1 : 0) << "round " << round;
        // One rectangle per run would already cover the grid, so joining may only lower that
        // number.
        EXPECT_LE(rects.size(), rowRuns);
    }
}

}  // namespace
