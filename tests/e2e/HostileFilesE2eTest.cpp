// Hostile scenes and maps given on the command line: each once crashed, hung
// or ate the memory; now each ends in a clear message and exit 1, and every
// byte the run prints is valid UTF-8.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Ran {
    int exitCode = -1;
    std::string out, err;
};

bool ValidUtf8(const std::string& s) {
    try {
        (void)json(s).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

int CountLines(const std::string& s, const std::string& prefix) {
    std::istringstream in(s);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hilt-hostile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Ran Hilt(const std::string& args) const {
        fs::path errPath = dir / "stderr.txt";
        std::string cmd =
            "timeout 60 " +
            e2e::HiltCommand("--headless --frames 3 --data-dir " + (dir / "data").string() + " " + args) +
            " 2>" + errPath.string();
        const e2e::Ran ran = e2e::Shell(cmd, false);
        Ran r;
        r.out = ran.out;
        r.exitCode = ran.exitCode;
        std::ifstream in(errPath, std::ios::binary);
        r.err.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }

    fs::path dir;
};

struct Case {
    const char* name;
    const char* option;  // --scene or --level
    // A fixture under tests/fixtures/hostile, or a file written into the test's folder.
    std::function<std::string(const fs::path& dir)> file;
    const char* mentions;
    int errorLines;  // of the one fault; a half-made level adds its warnings
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Fixture(const char* name) {
    return std::string(HILT_SOURCE_DIR) + "/tests/fixtures/hostile/" + name;
}

std::string Written(const fs::path& dir, const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
}

std::string DeepScene(const fs::path& dir) {
    return Written(dir, "deep.scene.json",
                   "{\"objects\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
}

std::string ManyObjects(const fs::path& dir) {
    std::string s = "{\"objects\": [";
    for (int i = 0; i < 30000; ++i) s += (i ? "," : "") + std::string("{}");
    return Written(dir, "many.scene.json", s + "]}");
}

std::string Checkerboard(const fs::path& dir) {
    const int side = 400;
    json data = json::array();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) data.push_back((x + y) % 2 ? 1 : 0);
    json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"width", side},
                {"height", side},
                {"tilewidth", 16},
                {"tileheight", 16},
                {"tilesets",
                 {{{"firstgid", 1},
                   {"name", "t"},
                   {"tilewidth", 16},
                   {"tileheight", 16},
                   {"tilecount", 1},
                   {"columns", 1},
                   {"image", "t.png"},
                   {"tiles", {{{"id", 0}, {"type", "Solid"}}}}}}},
                {"layers",
                 {{{"id", 1},
                   {"name", "Ground"},
                   {"type", "tilelayer"},
                   {"width", side},
                   {"height", side},
                   {"data", data}}}}};
    return Written(dir, "checkerboard.tmj", map.dump());
}

std::string ManyLayers(const fs::path& dir) {
    json layers = json::array();
    for (int i = 0; i < 20001; ++i)
        layers.push_back({{"id", i + 1},
                          {"name", "L"},
                          {"type", "tilelayer"},
                          {"width", 1},
                          {"height", 1},
                          {"data", {0}}});
    json map = {{"type", "map"},   {"width", 1},       {"height", 1},
                {"tilewidth", 16}, {"tileheight", 16}, {"layers", layers}};
    return Written(dir, "layers.tmj", map.dump());
}

std::string FifoTileset(const fs::path& dir) {
    ::mkfifo((dir / "pipe.tsj").c_str(), 0600);
    return Written(dir, "fifo.tmj",
                   R"({"type": "map", "width": 2, "height": 2, "tilewidth": 16, "tileheight": 16,
                       "tilesets": [{"firstgid": 1, "source": "pipe.tsj"}], "layers": []})");
}

const Case kCases[] = {
    {"NumberBeyondDouble", "--scene", [](auto&) { return Fixture("huge-number.scene.json"); },
     "number overflow parsing '1e309'", 1},
    {"PositionBeyondFloat", "--scene", [](auto&) { return Fixture("inf-position.scene.json"); },
     "'position': 1e+39 is out of range", 1},
    {"ColliderOffsetFarOut", "--scene", [](auto&) { return Fixture("collider-offset.scene.json"); },
     "field 'offset': 1e+08 is out of range", 1},
    {"CameraOfSizeZero", "--scene", [](auto&) { return Fixture("camera-zero.scene.json"); },
     "field 'orthographicSize': must be above 0", 1},
    {"InvalidUtf8InAName", "--scene", [](auto&) { return Fixture("bad-utf8.scene.json"); },
     "ill-formed UTF-8 byte; last read: '\"Bad\xEF\xBF\xBD'", 1},
    {"TemplateNameTooLongForAFile", "--scene", [](auto&) { return Fixture("long-template-name.scene.json"); },
     "no template named \"TTTT", 1},
    {"NestedAHundredThousandDeep", "--scene", DeepScene, "nested more than 64 deep", 1},
    {"ThirtyThousandObjects", "--scene", ManyObjects, "more than 20000 objects in one load", 1},
    {"ObjectBeyondFloat", "--level", [](auto&) { return Fixture("object-huge-x.tmj"); },
     "'x' is out of range", 1},
    {"BoundsOfInfinity", "--level", [](auto&) { return Fixture("bounds-inf.tmj"); }, "map property 'bounds'",
     1},
    {"MapOf4096By4096", "--level", [](auto&) { return Fixture("map-too-large.tmj"); },
     "map size 4096x4096 is out of range", 1},
    {"CheckerboardGround", "--level", Checkerboard, "ground boxes, more than 20000", 1},
    {"TilesetSizesAtIntMax", "--level", [](auto&) { return Fixture("tileset-int-max.tmj"); },
     "tile size must be 1 to 4096 pixels", 1},
    {"TilesetFromDevZero", "--level", [](auto&) { return Fixture("tileset-dev-zero.tmj"); },
     "is not a regular file", 1},
    {"TilesetFromAFifo", "--level", FifoTileset, "is not a regular file", 1},
    {"TwentyThousandLayers", "--level", ManyLayers, "more than 20000 objects in one load", 1},
};

class HostileFileTable : public HostileFiles, public ::testing::WithParamInterface<Case> {};

TEST_P(HostileFileTable, EndsInOneClearLineAndExitOne) {
    std::string file = GetParam().file(dir);
    Ran r = Hilt(std::string(GetParam().option) + " " + file + " --summary");
    EXPECT_EQ(r.exitCode, 1) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_EQ(CountLines(r.err, "error: "), GetParam().errorLines) << r.err.substr(0, 2000);
    EXPECT_TRUE(ValidUtf8(r.err));
    json summary = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(summary.is_discarded()) << r.out.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFileTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// levels check fails such a map; a headless run says the same and fails too,
// while a window would still let a designer try it.
TEST_F(HostileFiles, ALevelWithNoPlayerAndNoGoalSaysWhatLevelsCheckSays) {
    Ran r = Hilt("--level " + Fixture("no-player-no-goal.tmj"));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(CountLines(r.err, "warning: "), 2) << r.err;
    EXPECT_NE(r.err.find("no-player-no-goal.tmj: no player start"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no-player-no-goal.tmj: no goal"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// A name past the file system's limit made std::filesystem throw, and the run abort.
TEST_F(HostileFiles, ANameTooLongForTheFileSystemIsOneLine) {
    const std::string name(5000, 'a');
    struct Case {
        const char* option;
        int exitCode;
        const char* mentions;
    } cases[] = {{"--level", 2, "--level: no such file"},
                 {"--scene", 2, "unknown scene"},
                 {"--input", 2, "--input: no such file"},
                 {"--data-dir", 1, "cannot use data folder"}};
    for (const Case& c : cases) {
        Ran r = Hilt(std::string(c.option) + " " + name);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.option << ": " << r.err.substr(0, 300);
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.option << ": " << r.err.substr(0, 300);
        EXPECT_EQ(CountLines(r.err, "hilt: "), 1) << c.option;
    }
}

}  // namespace

namespace {

// A save that cannot be opened was reported three times; the run goes on unsaved.
TEST_F(HostileFiles, ASaveThatCannotBeOpenedIsReportedOnce) {
    fs::create_directories(dir / "data" / "hilt.db");
    Ran r = Hilt("--scene " + std::string(HILT_SOURCE_DIR) + "/tests/fixtures/app/smoke.scene.json");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(CountLines(r.err, "error: "), 1) << r.err;
    EXPECT_NE(r.err.find("hilt.db"), std::string::npos) << r.err;
    EXPECT_EQ(CountLines(r.err, "hilt: "), 0) << r.err;
}

}  // namespace
