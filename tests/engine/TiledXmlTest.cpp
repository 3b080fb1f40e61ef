// Tiled's XML forms (.tmx, .tsx, .tx) read into the same map as their JSON
// twins; XML faults name the file and line; hostile files end in one message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "TiledLevelSupport.h"
#include "TiledSameContent.h"
#include "engine/core/World.h"
#include "engine/tiled/LevelBounds.h"
#include "engine/tiled/LevelCheck.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/tiled/TiledLevelSpace.h"
#include "engine/tiled/TiledLoader.h"

using engine::TiledMap;
using engine::TiledTile;

namespace {

std::string FixtureDir() {
    return std::string(HILT_SOURCE_DIR) + "/tests/fixtures/tiled";
}
std::string Fixture(const std::string& name) {
    return FixtureDir() + "/" + name;
}

// A failed load is recorded with EXPECT, which does not end the test, and the map comes back in
// whatever state the loader left it. A caller that indexes into layers or objects needs its own
// ASSERT on the size first.
TiledMap Load(const std::string& name) {
    TiledMap map;
    std::string error;
    EXPECT_TRUE(engine::LoadTiledMap(Fixture(name), map, error)) << error;
    return map;
}

// The line of the first line holding `text`, 0 when none does.
int LineOf(const std::string& file, const std::string& text) {
    // A file that cannot be opened gives no lines and so also ends in 0. Only the first match
    // counts, so the text must be specific: an object tag searched with the closing quote of its
    // id does not take object 10 for object 1.
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (line.find(text) != std::string::npos) return n;
    return 0;
}

struct Twin {
    const char* json;
    const char* xml;
};

class TiledXmlTwin : public testing::TestWithParam<Twin> {};

TEST_P(TiledXmlTwin, ReadsToTheSameMapAsItsJsonTwin) {
    TiledMap a = Load(GetParam().json), b = Load(GetParam().xml);
    ExpectSameContent(a, b);
}

INSTANTIATE_TEST_SUITE_P(
    Files, TiledXmlTwin,
    testing::Values(Twin{"csv.tmj", "csv.tmx"}, Twin{"base64.tmj", "base64.tmx"},
                    Twin{"zlib.tmj", "zlib.tmx"}, Twin{"gzip.tmj", "gzip.tmx"}, Twin{"zstd.tmj", "zstd.tmx"},
                    Twin{"csv.tmj", "tiles.tmx"}, Twin{"external.tmj", "external-tsx.tmx"},
                    Twin{"external.tmj", "external-tsj.tmx"}, Twin{"external.tmj", "external-tsx.tmj"},
                    Twin{"objects.tmj", "objects.tmx"}, Twin{"groups.tmj", "groups.tmx"},
                    Twin{"infinite.tmj", "infinite.tmx"}, Twin{"faulty-level.tmj", "faulty-level.tmx"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names, and no two may be
        // equal. The first Twin becomes csv_tmx_0; the index keeps names apart even if one XML
        // file is listed twice.
        std::string name = info.param.xml;
        // The cast is needed because isalnum is undefined for a negative char, which a byte above
        // 127 can be.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name + "_" + std::to_string(info.index);
    });

TEST(TiledXml, TilesetsOfEitherFormatFromMapsOfEither) {
    // XML stands on at least one side of each case: an XML map with an XML tileset, an XML map
    // with a JSON one, and a JSON map with an XML one. The expected source stays relative, without
    // the fixture directory in front.
    const std::pair<const char*, const char*> cases[] = {{"external-tsx.tmx", "tilesets/props.tsx"},
                                                         {"external-tsj.tmx", "tilesets/props.tsj"},
                                                         {"external-tsx.tmj", "tilesets/props.tsx"}};
    for (const auto& [file, source] : cases) {
        TiledMap map = Load(file);
        ASSERT_EQ(map.tilesets.size(), 2u) << file;
        EXPECT_TRUE(map.tilesets[0].source.empty()) << file;  // embedded
        EXPECT_EQ(map.tilesets[1].source, source) << file;
        EXPECT_EQ(map.tilesets[1].image, "images/props.png") << file;
        EXPECT_EQ(map.tilesets[1].tileClass.at(3), "Solid") << file;
        EXPECT_EQ(map.layers[0].TileAt(2, 0).gid, 8u) << file;
    }
}

TEST(TiledXml, TxTemplateInstanceKeepsItsOverridesAndItsLine) {
    TiledMap map = Load("objects.tmx");
    const auto& objects = map.layers[0].objects;
    ASSERT_EQ(objects.size(), 6u);
    const auto& coin = objects[5];
    EXPECT_EQ(coin.name, "coin");          // from the template
    EXPECT_EQ(coin.templateName, "Coin");  // from the template
    EXPECT_FLOAT_EQ(coin.x, 64);           // the instance's
    EXPECT_FLOAT_EQ(coin.width, 16);
    EXPECT_EQ(coin.gid, 6u);  // the template's tile, renumbered into the map's tileset
    // The flip comes out as a flag of its own, and the gid above is a plain 6 with no flip bits
    // left in it.
    EXPECT_TRUE(coin.flipH);
    const auto* value = engine::FindTiledProperty(coin.properties, "Coin.value");
    const auto* spin = engine::FindTiledProperty(coin.properties, "Coin.spin");
    ASSERT_TRUE(value && spin);
    EXPECT_EQ(value->value, 5);  // overridden
    EXPECT_EQ(spin->value, true);
    // The expected line is searched for in the fixture and not written as a number, so lines can
    // be added there. It is the line of the instance in the map, not one in the template file.
    EXPECT_EQ(coin.line, LineOf(Fixture("objects.tmx"), "<object id=\"6\""));
    EXPECT_EQ(objects[0].line, LineOf(Fixture("objects.tmx"), "<object id=\"1\""));
    EXPECT_EQ(Load("objects.tmj").layers[0].objects[5].line, 0);
}

TEST(TiledInfinite, ChunksBecomeTheMapOfThePaintedArea) {
    for (const char* file : {"infinite.tmj", "infinite.tmx"}) {
        SCOPED_TRACE(file);
        TiledMap map = Load(file);
        EXPECT_TRUE(map.infinite);
        // Painted: (-3, -2), (1, 0), (3, 3) and (5, 3); the empty chunks count for nothing.
        EXPECT_EQ(map.originX, -3);
        EXPECT_EQ(map.originY, -2);
        // Painted columns run from -3 to 5 and rows from -2 to 3, both ends included: 5 - (-3) + 1
        // = 9 and 3 - (-2) + 1 = 6.
        EXPECT_EQ(map.width, 9);
        EXPECT_EQ(map.height, 6);
        ASSERT_EQ(map.layers.size(), 3u);
        const auto& ground = map.layers[0];
        ASSERT_EQ(ground.tiles.size(), 54u);
        EXPECT_EQ(ground.width, 9);
        // Cells count from the origin at (-3, -2), so the painted (1, 0) is read at (4, 2), (3, 3)
        // at (6, 5) and (5, 3) at (8, 5).
        EXPECT_EQ(ground.TileAt(0, 0), TiledTile{1});
        EXPECT_EQ(ground.TileAt(4, 2), (TiledTile{2, true, false, false}));
        EXPECT_EQ(ground.TileAt(6, 5), TiledTile{3});
        EXPECT_EQ(ground.TileAt(8, 5), TiledTile{4});
        EXPECT_EQ(std::count_if(ground.tiles.begin(), ground.tiles.end(), [](auto& t) { return t.gid != 0; }),
                  4);
        const auto& back = map.layers[1];
        // A layer with nothing painted still gets the full 9 x 6 cells. The size is checked first
        // because all_of is true for an empty list.
        ASSERT_EQ(back.tiles.size(), 54u);
        EXPECT_TRUE(std::all_of(back.tiles.begin(), back.tiles.end(), [](auto& t) { return t.gid == 0; }));
        // The start moves with the painted area's corner: (-40, -8) + (3, 2) tiles.
        const auto& start = map.layers[2].objects.at(0);
        // With tiles of 16 pixels, -40 + 3 * 16 = 8 and -8 + 2 * 16 = 24.
        EXPECT_FLOAT_EQ(start.x, 8);
        EXPECT_FLOAT_EQ(start.y, 24);
    }
}

class TiledInfiniteLevel : public leveltest::LevelContentTest {};

TEST_F(TiledInfiniteLevel, BoundsAreThePaintedAreaUnlessTheMapSetsThem) {
    engine::World world;
    engine::LoadReport report;
    ASSERT_TRUE(engine::BuildTiledLevel(world, Fixture("infinite.tmx"), report)) << leveltest::Joined(report);
    EXPECT_TRUE(report.Ok()) << leveltest::Joined(report);
    const auto* bounds = world.FindFirst<engine::LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->min, engine::Vec2(0, 0));
    EXPECT_EQ(bounds->max, engine::Vec2(9, 6));
    const engine::SceneObject* hero = world.FindByPath("Level/Things/Start");
    ASSERT_NE(hero, nullptr);
    // The start at pixel (8, 24) is divided by 16, and y is turned to count upwards from the map's
    // lower edge: 8 / 16 = 0.5 and 6 - 24 / 16 = 4.5.
    EXPECT_EQ(hero->Position2D(), engine::Vec2(0.5f, 4.5f));

    // The map's own bounds win.
    std::ifstream in(Fixture("infinite.tmj"));
    nlohmann::json doc = nlohmann::json::parse(in);
    // The outer braces make an array, holding one object for the one property. It replaces
    // whatever properties the fixture had. The value lists min x, min y, max x and max y.
    doc["properties"] = {{{"name", "bounds"}, {"type", "string"}, {"value", "-2,0,20,8"}}};
    std::string path = TempPath("bounded.tmj");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // level is built from it.
    std::ofstream(path) << doc.dump();
    engine::World other;
    engine::LoadReport otherReport;
    ASSERT_TRUE(engine::BuildTiledLevel(other, path, otherReport)) << leveltest::Joined(otherReport);
    bounds = other.FindFirst<engine::LevelBounds>();
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->min, engine::Vec2(-2, 0));
    EXPECT_EQ(bounds->max, engine::Vec2(20, 8));
}

// The checker's findings on a TMX map are those on its JSON twin, each
// with the line of its object.
class TiledXmlCheck : public leveltest::LevelContentTest {};

TEST_F(TiledXmlCheck, SameProblemsAsTheJsonTwinWithLines) {
    std::string jsonPath = Fixture("faulty-level.tmj"), xmlPath = Fixture("faulty-level.tmx");
    auto fromJson = engine::CheckLevel(jsonPath);
    auto fromXml = engine::CheckLevel(xmlPath);
    // Six or more findings are required first, so two empty lists cannot pass as equal. They are
    // then compared by position, which makes their order part of the check.
    ASSERT_GE(fromJson.size(), 6u);
    ASSERT_EQ(fromJson.size(), fromXml.size());
    for (size_t i = 0; i < fromJson.size(); ++i) {
        const auto &j = fromJson[i], &x = fromXml[i];
        EXPECT_EQ(j.message, x.message);
        EXPECT_EQ(j.object, x.object);
        EXPECT_EQ(j.objectId, x.objectId);
        EXPECT_EQ(j.line, 0);
        // An objectId of 0 means the finding belongs to no object, and then no line is expected.
        int expected = x.objectId ? LineOf(xmlPath, "<object id=\"" + std::to_string(x.objectId) + "\"") : 0;
        EXPECT_EQ(x.line, expected) << x.message;
        std::string line = engine::FormatLevelProblem(x);
        std::string head = xmlPath + (expected ? ":" + std::to_string(expected) : "") + ": ";
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        // The JSON form has no line number, so its head is the path plus the two characters of the
        // colon and space. With both heads cut off, the rest must be the same text.
        EXPECT_EQ(line.substr(head.size()), engine::FormatLevelProblem(j).substr(jsonPath.size() + 2));
    }
    // Searches for a part of a message in the XML findings. These checks catch a fault that both
    // formats fail to report, which the comparison above would not notice.
    auto has = [&](const std::string& part) {
        return std::any_of(fromXml.begin(), fromXml.end(),
                           [&](const auto& p) { return p.message.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("class 'Ghosty' names no template"));
    EXPECT_TRUE(has("SpriteView has no field 'colour'"));
    EXPECT_TRUE(has("expected an integer"));
    EXPECT_TRUE(has("a second player start"));
    EXPECT_TRUE(has("refers to object 42"));
    EXPECT_TRUE(has("property 'speed' sets nothing"));
    EXPECT_TRUE(has("no goal"));
}

struct XmlFault {
    const char* label;
    std::string text;
    std::string expected;  // the whole message after "bad.tmx"
};

std::string MapXml(const std::string& body, const std::string& mapAttrs = "width=\"2\" height=\"2\"") {
    return "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" " + mapAttrs +
           " tilewidth=\"16\" tileheight=\"16\">\n"
           " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" "
           "columns=\"2\"/>\n" +
           body + "</map>\n";
}
const std::string kLayer =
    " <layer id=\"1\" name=\"Ground\" width=\"2\" height=\"2\">\n"
    "  <data encoding=\"csv\">1,2,0,4</data>\n"
    " </layer>\n";

class TiledXmlFaults : public testing::TestWithParam<XmlFault> {};

TEST_P(TiledXmlFaults, NameTheFileTheLineAndThePlace) {
    TiledMap map;
    std::string error;
    EXPECT_FALSE(engine::ParseTiledMap(GetParam().text, "bad.tmx", FixtureDir(), map, error));
    // The text comes from memory, and bad.tmx is the name it goes by in messages. The whole
    // message is compared, so new wording in the reader needs the same change in the table.
    EXPECT_EQ(error, "bad.tmx" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TiledXmlFaults,
    testing::Values(
        XmlFault{"bad_number", MapXml(kLayer, "width=\"two\" height=\"2\""),
                 ":2: <map> 'width' must be a whole number, got 'two'"},
        XmlFault{"bad_flag", MapXml(kLayer, "width=\"2\" height=\"2\" infinite=\"maybe\""),
                 ":2: <map> 'infinite' must be 0 or 1, got 'maybe'"},
        XmlFault{"short_data",
                 MapXml(" <layer id=\"1\" name=\"Ground\" width=\"2\" height=\"2\">\n"
                        "  <data encoding=\"csv\">1,2,0</data>\n </layer>\n"),
                 ":4: layer 'Ground': data has 3 tiles, expected 4 (2x2)"},
        XmlFault{"bad_property",
                 MapXml(kLayer + " <objectgroup id=\"2\" name=\"Things\">\n"
                                 "  <object id=\"7\" name=\"Bat\" type=\"Enemy\" x=\"1\" y=\"2\">\n"
                                 "   <properties>\n"
                                 "    <property name=\"hp\" type=\"int\" value=\"lots\"/>\n"
                                 "   </properties>\n  </object>\n </objectgroup>\n"),
                 ":10: <property> 'hp' must be a whole number, got 'lots'"},
        XmlFault{"unknown_property_type",
                 MapXml(kLayer + " <objectgroup id=\"2\" name=\"Things\">\n"
                                 "  <object id=\"7\" name=\"Bat\" type=\"Enemy\" x=\"1\" y=\"2\">\n"
                                 "   <properties>\n"
                                 "    <property name=\"hp\" type=\"number\" value=\"3\"/>\n"
                                 "   </properties>\n  </object>\n </objectgroup>\n"),
                 ":10: layer 'Things': object 7 'Bat': property 'hp': unknown property type 'number'"},
        XmlFault{"gid_beyond",
                 MapXml(kLayer + " <objectgroup id=\"2\" name=\"Things\">\n"
                                 "  <object id=\"3\" name=\"Box\" gid=\"99\" x=\"1\" y=\"2\"/>\n"
                                 " </objectgroup>\n"),
                 ":8: layer 'Things': object 3 'Box': gid 99 is beyond every tileset"},
        XmlFault{"bad_points",
                 MapXml(kLayer + " <objectgroup id=\"2\" name=\"Things\">\n"
                                 "  <object id=\"3\" name=\"Path\" x=\"1\" y=\"2\">\n"
                                 "   <polyline points=\"0,0 4\"/>\n  </object>\n"
                                 " </objectgroup>\n"),
                 ":9: <polyline> 'points' must be a list of x,y pairs, got '4'"},
        XmlFault{"missing_tsx", MapXml(" <tileset firstgid=\"5\" source=\"nowhere.tsx\"/>\n" + kLayer),
                 ":4: tileset 1: 'nowhere.tsx': cannot open: No such file or directory (looked for " +
                     FixtureDir() + "/nowhere.tsx)"},
        XmlFault{"broken_xml", MapXml(" <layer id=\"1\" name=\"Ground\">\n  <data>\n </layer>\n"),
                 ":6: not valid XML: Start-end tags mismatch"},
        XmlFault{"a_tileset", "<?xml version=\"1.0\"?>\n<tileset name=\"t\"/>\n",
                 ":2: not a Tiled map: 'type' is 'tileset'"},
        XmlFault{"not_tiled", "<svg width=\"3\"/>", ":1: not a Tiled file: the root element is <svg>"}),
    [](const auto& info) { return std::string(info.param.label); });

class TiledXmlFiles : public leveltest::LevelContentTest {};

TEST_F(TiledXmlFiles, AFaultInATsxOrTxNamesThatFileAndItsLine) {
    std::ofstream(TempPath("bad.tsx"))
        << "<?xml version=\"1.0\"?>\n"
           "<tileset name=\"p\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\">\n"
           " <tile id=\"1\">\n"
           "  <properties><property name=\"solid\" type=\"bool\" value=\"yes\"/>"
           "</properties>\n"
           " </tile>\n</tileset>\n";
    std::ofstream(TempPath("bad.tx")) << "<?xml version=\"1.0\"?>\n<template>\n"
                                         " <object name=\"c\" type=\"Coin\" width=\"wide\"/>\n</template>\n";
    std::ofstream(TempPath("tsx.tmx")) << MapXml(" <tileset firstgid=\"5\" source=\"bad.tsx\"/>\n" + kLayer);
    std::ofstream(TempPath("tx.tmx")) << MapXml(kLayer +
                                                " <objectgroup id=\"2\" name=\"Things\">\n"
                                                "  <object id=\"3\" template=\"bad.tx\" x=\"1\" y=\"2\"/>\n"
                                                " </objectgroup>\n");
    const std::pair<std::string, std::string> cases[] = {
        {"tsx.tmx", ":4: tileset 1: 'bad.tsx':4: <property> 'solid' must be true or false, got 'yes'"},
        {"tx.tmx",
         ":8: layer 'Things': object 3: template 'bad.tx':3: <object> 'width' must be a number, got 'wide'"},
    };
    for (const auto& [file, expected] : cases) {
        TiledMap map;
        std::string error;
        EXPECT_FALSE(engine::LoadTiledMap(TempPath(file), map, error));
        EXPECT_EQ(error, TempPath(file) + expected);
    }
}

// Hostile files: each ends in one message naming the file, never a crash,
// a hang or memory taken without bound.
struct Hostile {
    const char* label;
    // A function, so that texts of many megabytes are built when their case runs and not all
    // together at program start.
    std::function<std::string()> text;
    std::string expected;
};

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

std::string BillionLaughs() {
    std::string s = "<?xml version=\"1.0\"?>\n<!DOCTYPE map [\n <!ENTITY lol \"lol\">\n";
    // Each entity names the one before it ten times, so lol9 would grow to 10^9 copies of lol,
    // about 3 GB.
    for (int i = 1; i <= 9; ++i) {
        s += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) s += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        s += "\">\n";
    }
    return s + "]>\n<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\" name=\"&lol9;\"/>\n";
}

// The size cases go past one limit while staying within others: 2,200,000 elements of 4 bytes are
// 8.8 MB, under the 32 MiB for a file but over the 1,048,576 elements. The 1,100,000 case is only
// a little over that count and must give the same message.
const Hostile kHostile[] = {
    {"billion_laughs", BillionLaughs, ":2: a DTD (<!DOCTYPE>) is not allowed in a Tiled file"},
    {"external_entity",
     [] {
         return std::string(
             "<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
             "<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">&x;</map>\n");
     },
     ":2: a DTD (<!DOCTYPE>) is not allowed in a Tiled file"},
    {"deep_xml", [] { return "<map>" + Repeat("<g>", 100000) + Repeat("</g>", 100000) + "</map>"; },
     ":1: elements are nested more than 200 deep"},
    {"deep_json", [] { return "{\"layers\": " + Repeat("[", 100000) + Repeat("]", 100000) + "}"; },
     ": not valid JSON: nested more than 200 deep"},
    {"many_xml_elements", [] { return "<map>" + Repeat("<a/>", 2200000) + "</map>"; },
     ": more than 1048576 elements"},
    {"many_xml_elements_parsed", [] { return "<map>" + Repeat("<a/>", 1100000) + "</map>"; },
     ": more than 1048576 elements"},
    {"many_json_arrays", [] { return "[" + Repeat("[],", 1100000) + "[]]"; },
     ": more than 1048576 objects and arrays"},
    {"huge_attribute",
     [] {
         return "<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\" name=\"" +
                std::string(2 << 20, 'A') + "\"/>";
     },
     ":1: <map> attribute 'name' is longer than 1048576 bytes"},
    {"huge_number",
     [] {
         // Too many digits for a 64-bit integer. The number is refused in the words used for text
         // that is no number, and is not cut down to a value that fits.
         return std::string(
             "<map width=\"99999999999999999999999\" height=\"2\" tilewidth=\"16\" tileheight=\"16\"/>");
     },
     ":1: <map> 'width' must be a whole number, got '99999999999999999999999'"},
    {"huge_file", [] { return "<map>" + std::string(33 << 20, ' ') + "</map>"; }, ": larger than 32 MiB"},
    {"cut_short", [] { return std::string("<map width=\"2\" height=\"2\"><layer"); },
     ":1: not valid XML: Error parsing start element tag"},
    {"binary", [] { return std::string("<\x01\x02\xff\xfe", 5); },
     ":1: not valid XML: Could not determine tag type"},
};

class TiledHostile : public testing::TestWithParam<Hostile> {};

TEST_P(TiledHostile, EndsInOneMessage) {
    TiledMap map;
    std::string error;
    // The text is built here, when the case runs. Some texts are JSON under the name hostile.tmx
    // and still get JSON messages, so the format is told by the content and not by the extension.
    EXPECT_FALSE(engine::ParseTiledMap(GetParam().text(), "hostile.tmx", FixtureDir(), map, error));
    EXPECT_EQ(error, "hostile.tmx" + GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TiledHostile, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

namespace {

// Maps of old Tiled name Tiled's DTD; naming one declares nothing, and the
// file reads as any other.
TEST(TiledXmlOlder, AMapThatOnlyNamesItsDtdReads) {
    // This DOCTYPE has no block in square brackets, so it declares no entities; the refused ones
    // in the hostile table do have such a block. The layer needs no tileset because gid 0 is an
    // empty cell.
    const std::string named =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE map SYSTEM \"http://mapeditor.org/dtd/1.0/map.dtd\">\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"16\" "
        "tileheight=\"16\">\n"
        " <layer name=\"Ground\" width=\"2\" height=\"1\"><data encoding=\"csv\">0,0</data></layer>\n"
        "</map>\n";
    engine::TiledMap map;
    std::string error;
    ASSERT_TRUE(engine::ParseTiledMap(named, "old.tmx", "", map, error)) << error;
    EXPECT_EQ(map.width, 2);
    EXPECT_EQ(map.layers.at(0).name, "Ground");
}

}  // namespace
