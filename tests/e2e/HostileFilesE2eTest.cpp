// Hostile scenes and maps given on the command line: each once crashed, hung
// or ate the memory; now each ends in a clear message and exit 1, and every
// byte the run prints is valid UTF-8.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImageFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Feeds the built game files, options and saves that are malformed, oversized or of the wrong
// kind, and checks its exit code and messages. The fixture gives each test its own folder and runs
// the binary through Hilt, which keeps stdout and stderr apart in a Ran. Small builders write the
// bad files into that folder, and a table of cases covers the scenes and maps that must end in one
// error. Later tests start the binary by hand where they need a file-size limit or another home
// folder. CountLines then checks that a fault is reported exactly as often as it should be.
struct Ran {
    int exitCode = -1;
    std::string out, err;
};

// Leans on the JSON library: building the value accepts any bytes, but dump throws on a string
// that is not valid UTF-8.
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
    // rfind with position 0 looks at the start of the line only, so a prefix in the middle of a
    // message is not counted. The comparison adds 1 or 0.
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hilt-hostile-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // A parameterised test's name contains a slash, such as
        // "EndsInOneClearLineAndExitOne/CheckerboardGround", so there can be more than one level
        // to make.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game for three frames with its save in the test's own folder. The arguments are
    // pasted into a shell command without quotes, so paths in them must be free of spaces and
    // shell characters. A run that hangs is stopped by timeout after 60 seconds, and its exit code
    // then matches none that the tests expect.
    Ran Hilt(const std::string& args) const {
        // Stderr goes to a file because Shell's output is kept for stdout alone. The next call
        // overwrites it, which is why it is read into the result at once.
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

// One row of the table. The file is given as a function and not as a path because the test's
// folder exists only once SetUp has run.
struct Case {
    const char* name;
    const char* option;  // --scene or --level
    // A fixture under tests/fixtures/hostile, or a file written into the test's folder.
    std::function<std::string(const fs::path& dir)> file;
    const char* mentions;
    int errorLines;  // of the one fault; a half-made level adds its warnings
};

// GoogleTest finds this by the argument's type and prints the case's name in its messages; without
// it the raw bytes of the struct would be shown.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string Fixture(const char* name) {
    return std::string(HILT_SOURCE_DIR) + "/tests/fixtures/hostile/" + name;
}

// Returns the full path for the command line. The stream is a temporary that closes at the end of
// its statement, so the file is complete before the game starts. Binary mode keeps the bytes as
// given.
std::string Written(const fs::path& dir, const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
}

// The brackets balance, so the text is well-formed JSON and its depth is the only thing to object
// to.
std::string DeepScene(const fs::path& dir) {
    return Written(dir, "deep.scene.json",
                   "{\"objects\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
}

// 30,000 empty objects against a limit of 20,000. The comma goes before each object but the first,
// which keeps the JSON valid.
std::string ManyObjects(const fs::path& dir) {
    std::string s = "{\"objects\": [";
    for (int i = 0; i < 30000; ++i) s += (i ? "," : "") + std::string("{}");
    return Written(dir, "many.scene.json", s + "]}");
}

// Solid cells that touch only at their corners cannot be joined into larger boxes. Of the 400 x
// 400 = 160,000 cells half are solid, which makes 80,000 boxes, four times the limit.
std::string Checkerboard(const fs::path& dir) {
    const int side = 400;
    json data = json::array();
    // Cell (0,0) gets 0 and is empty, (1,0) gets 1. Tile 1 is the tileset's first id plus local id
    // 0, the one marked Solid below.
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

// One layer more than the limit of 20,000. Each holds a single empty cell, so it is the layers
// themselves that are counted and not their tiles.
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

// Opening a FIFO to read waits until somebody opens it to write, which nobody does here. The game
// therefore has to look at the kind of file before it opens it. The map names the pipe without a
// folder, so it is looked for beside the map.
std::string FifoTileset(const fs::path& dir) {
    ::mkfifo((dir / "pipe.tsj").c_str(), 0600);
    return Written(dir, "fifo.tmj",
                   R"({"type": "map", "width": 2, "height": 2, "tilewidth": 16, "tileheight": 16,
                       "tilesets": [{"firstgid": 1, "source": "pipe.tsj"}], "layers": []})");
}

// Sixty groups inside each other, each named with half a megabyte: within
// the file cap, the names once took gigabytes as object paths.
std::string LongNames(const fs::path& dir) {
    // Built from the inside out: each turn of the loop wraps the layer so far in one more group.
    // An object path at depth 60 would hold 60 x 500,000 = 30 million bytes, and the paths of all
    // sixty depths together about 915 million.
    json layer = {{"id", 100}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", json::array()}};
    for (int i = 0; i < 60; ++i)
        layer = {{"id", i + 1}, {"name", std::string(500000, 'g')}, {"type", "group"}, {"layers", {layer}}};
    json map = {{"type", "map"},   {"width", 2},       {"height", 2},
                {"tilewidth", 16}, {"tileheight", 16}, {"layers", {layer}}};
    return Written(dir, "long-names.tmj", map.dump());
}

// The text in each row must appear in stderr. The numbers sit just past a type's range: 1e309 is
// beyond a double, while 1e39 still parses as a double but is beyond a float, so the two are
// caught at different stages. In the row with bad UTF-8, the bytes EF BF BD are the replacement
// character that the message shows for the ill-formed byte.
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
    {"NameOfAnotherType", "--scene", [](auto&) { return Fixture("name-object.scene.json"); },
     "object 'Object': 'name' must be a string", 1},
    {"BindingTargetOfAnotherType", "--scene",
     [](auto&) { return Fixture("binding-target-number.scene.json"); },
     "a binding's 'target' must be a string", 1},
    {"NamesOfHalfAMegabyte", "--level", LongNames, "'name' is longer than 1024 bytes", 1},
};

// Joins the fixture's folder and Hilt with the table's rows, so that each row runs as a test of
// its own in its own folder.
class HostileFileTable : public HostileFiles, public ::testing::WithParamInterface<Case> {};

TEST_P(HostileFileTable, EndsInOneClearLineAndExitOne) {
    std::string file = GetParam().file(dir);
    Ran r = Hilt(std::string(GetParam().option) + " " + file + " --summary");
    // Messages are cut to 2,000 characters on failure, since a bad file can make the output very
    // long.
    EXPECT_EQ(r.exitCode, 1) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_EQ(CountLines(r.err, "error: "), GetParam().errorLines) << r.err.substr(0, 2000);
    EXPECT_TRUE(ValidUtf8(r.err));
    // With exceptions turned off, parse returns a discarded value for bad text. Even a failed run
    // must still print its summary as valid JSON on stdout.
    json summary = json::parse(r.out, nullptr, false);
    EXPECT_FALSE(summary.is_discarded()) << r.out.substr(0, 2000);
}

// GoogleTest takes only letters, digits and underscores here and wants each name once, so the
// names in the table have to keep to that.
INSTANTIATE_TEST_SUITE_P(Table, HostileFileTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// levels check fails such a map; a headless run says the same and fails too,
// while a window would still let a designer try it.
TEST_F(HostileFiles, ALevelWithNoPlayerAndNoGoalSaysWhatLevelsCheckSays) {
    Ran r = Hilt("--level " + Fixture("no-player-no-goal.tmj"));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // One warning for the missing start and one for the missing goal, and no others.
    EXPECT_EQ(CountLines(r.err, "warning: "), 2) << r.err;
    EXPECT_NE(r.err.find("no-player-no-goal.tmj: no player start"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no-player-no-goal.tmj: no goal"), std::string::npos) << r.err;
}

}  // namespace

namespace {

// A name past the file system's limit made std::filesystem throw, and the run abort.
TEST_F(HostileFiles, ANameTooLongForTheFileSystemIsOneLine) {
    // Longer than the 255 bytes that common file systems allow for one name, and than the 4,096
    // that Linux allows for a whole path, so even asking whether the file exists fails with an
    // error.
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
        // In the last row --data-dir is given twice, first by Hilt and then here; the row counts
        // on the later one being used.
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
    // A folder in the database's place cannot be opened as a file, whatever the user's rights are.
    fs::create_directories(dir / "data" / "hilt.db");
    Ran r = Hilt("--scene " + std::string(HILT_SOURCE_DIR) + "/tests/fixtures/app/smoke.scene.json");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(CountLines(r.err, "error: "), 1) << r.err;
    EXPECT_NE(r.err.find("hilt.db"), std::string::npos) << r.err;
    // Lines that start with "hilt: " are how the other tests recognise a refused start; here the
    // game has to play on.
    EXPECT_EQ(CountLines(r.err, "hilt: "), 0) << r.err;
}

}  // namespace

namespace {

// A small PNG whose header claims another size: the claim alone is refused.
std::string PngClaiming(const fs::path& dir, const char* name, uint32_t width, uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length is passed because the text starts with zero bytes, at which a plain string
    // literal would end.
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
    // The rest of the header, four zero bytes in place of its checksum, and zeros where the image
    // data would be. The file stays near a kilobyte whatever size it claims.
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(1000, '\0');
    return Written(dir, name, png);
}

// The image name is pasted into the JSON as it is, so it must hold no quotes or backslashes. The
// callers pass a bare file name, which is looked for beside the map.
std::string MapWithTilesetImage(const fs::path& dir, const std::string& image) {
    return Written(dir, "image.tmj",
                   R"({"type": "map", "width": 2, "height": 2, "tilewidth": 16, "tileheight": 16,
        "tilesets": [{"firstgid": 1, "name": "t", "tilewidth": 16, "tileheight": 16, "tilecount": 1,
                      "columns": 1, "image": ")" +
                       image + R"("}],
        "layers": [{"id": 1, "name": "Ground", "type": "tilelayer", "width": 2, "height": 2,
                    "data": [1, 1, 1, 1]}]})");
}

// Images once went straight to the decoder: a FIFO hung every run, a small
// file claiming 20000x20000 took gigabytes.
TEST_F(HostileFiles, ATilesetImageIsReadOnlyWhenARegularFileOfACappedSize) {
    struct Case {
        const char* name;
        std::function<std::string(const fs::path&)> image;
        const char* says;
    } cases[] = {
        {"fifo",
         [](const fs::path& d) {
             ::mkfifo((d / "pipe.png").c_str(), 0600);
             return std::string("pipe.png");
         },
         "is not a regular file"},
        {"huge",
         [](const fs::path& d) {
             // Only the file name is passed on, since the map lies in the same folder.
             return fs::path(PngClaiming(d, "huge.png", 20000, 20000)).filename().string();
         },
         "image of 20000x20000 pixels; at most 8192 on a side"},
        {"budget",
         [](const fs::path& d) {
             // 8192 is allowed as a side, but 8192 x 8192 is about 67 million pixels, so this one
             // gets past the check of the sides and has to be stopped by the limit on the area.
             return fs::path(PngClaiming(d, "wide.png", 8192, 8192)).filename().string();
         },
         "16 million pixels"},
        {"text",
         [](const fs::path& d) {
             Written(d, "text.png", "not an image");
             return std::string("text.png");
         },
         "not a PNG, JPEG, GIF or BMP image"},
    };
    for (const Case& c : cases) {
        std::string map = MapWithTilesetImage(dir, c.image(dir));
        Ran r = Hilt("--level " + map + " --screenshot " + (dir / "shot.png").string());
        // Either code will do, as a bad image is only a warning. A timeout or a crash gives
        // another code and fails.
        EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 1) << c.name << ": " << r.exitCode;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err.substr(0, 2000);
        EXPECT_EQ(CountLines(r.err, "warning: tileset image"), 1) << c.name << ": " << r.err.substr(0, 2000);
        // Each case starts without the screenshot of the one before.
        fs::remove(dir / "shot.png");
    }
}

// --screenshot once said "written" on a full disk, wrote into devices and
// made any missing folder; --record replaced /dev/full with a file and left
// a .tmp behind. Each write is now a temporary file renamed when whole.
TEST_F(HostileFiles, AWriteThatCannotBeMadeWholeIsOneLineAndExitOne) {
    const std::string level = std::string(HILT_SOURCE_DIR) + "/tests/fixtures/app/smoke.scene.json";
    struct Case {
        const char* name;
        std::string args;
        std::string prefix;  // before the command, such as a file-size limit
        int exitCode;
        const char* says;
    } cases[] = {
        {"ScreenshotToDevFull", "--screenshot /dev/full", "", 1, "not replaced"},
        {"ScreenshotToProc", "--screenshot /proc/version", "", 1, "screenshot /proc/version"},
        {"ScreenshotIntoAMissingFolder", "--screenshot " + (dir / "no" / "such" / "shot.png").string(), "", 1,
         "no folder"},
        {"ScreenshotOnAFullDisk", "--screenshot " + (dir / "full.png").string(),
         "trap \"\" XFSZ; ulimit -f 1;", 1, "cannot write"},
        {"RecordToDevFull", "--record /dev/full", "", 2, "--record: '/dev/full' is not a regular file"},
    };
    // The full disk is imitated by a file-size limit. A process that writes past it is normally
    // killed by SIGXFSZ; with that signal ignored the write fails with an error that the game can
    // report. The limit covers the file for stderr as well, and one block leaves room for the
    // message.
    for (const Case& c : cases) {
        std::string cmd = c.prefix + " timeout 60 " + std::string(HILT_BINARY) +
                          " --headless --frames 3 --data-dir " + (dir / "data").string() + " --scene " +
                          level + " " + c.args + " 2>" + (dir / "err").string() + " >/dev/null";
        // The shell wrapper makes the trap, the limit and the game share one shell. The command
        // stands inside single quotes and so may not contain any itself.
        int status = std::system(("sh -c '" + cmd + "'").c_str());
        std::ifstream in(dir / "err");
        std::string err((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << c.name << ": " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
        // A failed write must not also claim success.
        EXPECT_EQ(err.find("written to"), std::string::npos) << c.name;
    }
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    // Renaming a finished temporary file over the device would have left a regular file in its
    // place.
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_FALSE(fs::exists(dir / "no"));
    EXPECT_FALSE(fs::exists(dir / "full.png"));
    // No temporary file may stay behind after any of the cases.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(HostileFiles, ARecordingOnAFullDiskIsOneLineAndLeavesNothing) {
    const std::string out = (dir / "run.input.json").string();
    // Under the limit, stderr goes to a pipe: a file would be cut off too.
    std::string cmd = "trap \"\" XFSZ; ulimit -f 0; timeout 60 " + std::string(HILT_BINARY) +
                      " --headless --frames 3 --data-dir " + (dir / "data").string() + " --scene " +
                      HILT_SOURCE_DIR + "/tests/fixtures/app/smoke.scene.json --record " + out +
                      " 2>&1 >/dev/null";
    // The limit is 0 here, so no regular file can take a single byte. Stderr is joined to the pipe
    // before stdout is dropped, so only the messages are read.
    FILE* p = popen(("sh -c '" + cmd + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string err;
    std::array<char, 4096> buf{};
    // Reads until the pipe is closed. Closing it earlier could cut the game off in the middle of a
    // message.
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) err.append(buf.data(), n);
    int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << err;
    EXPECT_NE(err.find("cannot save the recording"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A recording is kept unless --force says otherwise.
TEST_F(HostileFiles, ARecordingNeverReplacesAFileUnlessForced) {
    const std::string out = Written(dir, "mine.input.json", "[]\n");
    const std::string scene =
        std::string(" --scene ") + HILT_SOURCE_DIR + "/tests/fixtures/app/smoke.scene.json";
    Ran kept = Hilt("--record " + out + scene);
    // Exit 2 is the code these tests expect for an option that is refused; the old file must still
    // hold its three bytes afterwards.
    EXPECT_EQ(kept.exitCode, 2) << kept.err;
    EXPECT_EQ(CountLines(kept.err, "hilt: "), 1) << kept.err;
    EXPECT_NE(kept.err.find("exists; give --force to replace it"), std::string::npos) << kept.err;
    std::ifstream before(out);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "[]\n");
    Ran forced = Hilt("--record " + out + " --force" + scene);
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    std::ifstream after(out);
    json recorded = json::parse(after, nullptr, false);
    EXPECT_TRUE(recorded.is_array()) << "replaced by the new recording";
}

// Each of these once hung the start, followed a link or called a device "no such file".
TEST_F(HostileFiles, ADataFolderOrOptionFileThatIsNotAPlainFileIsOneLine) {
    const std::string scene =
        std::string(" --scene ") + HILT_SOURCE_DIR + "/tests/fixtures/app/smoke.scene.json";
    fs::create_directories(dir / "data");
    ::mkfifo((dir / "data" / "hilt.log").c_str(), 0600);
    // Opening a FIFO to write waits for a reader, so a log opened without a check would hang here
    // until the timeout.
    Ran fifoLog = Hilt(scene);
    EXPECT_EQ(fifoLog.exitCode, 0) << fifoLog.err;
    EXPECT_EQ(CountLines(fifoLog.err, "warning: cannot open log file"), 1) << fifoLog.err;
    EXPECT_NE(fifoLog.err.find("playing on without a log file"), std::string::npos) << fifoLog.err;
    fs::remove_all(dir / "data");
    fs::create_directories(dir / "data");
    // Two kinds of link: the database points to a device that exists, the log to a file that does
    // not.
    fs::create_symlink("/dev/null", dir / "data" / "hilt.db");
    fs::create_symlink(dir / "elsewhere.log", dir / "data" / "hilt.log");
    Ran links = Hilt(scene);
    EXPECT_EQ(links.exitCode, 0) << links.err;
    EXPECT_NE(links.err.find("is a symbolic link; not opened, progress will not be saved"), std::string::npos)
        << links.err;
    EXPECT_NE(links.err.find("hilt.log: it is a symbolic link"), std::string::npos) << links.err;
    // SQLite keeps its journal beside the database under the same name with "-journal" added, so a
    // followed link would show up as this file.
    EXPECT_FALSE(fs::exists("/dev/null-journal"));
    // Opening a dangling link to write creates the file it points to; its absence shows that the
    // link was not followed.
    EXPECT_FALSE(fs::exists(dir / "elsewhere.log"));

    ::mkfifo((dir / "ads-fifo").c_str(), 0600);
    fs::create_directory(dir / "ads-folder");
    struct Case {
        std::string path;
        const char* says;
    } ads[] = {{"/dev/zero", "is not a regular file"},
               {(dir / "ads-fifo").string(), "is not a regular file"},
               {(dir / "ads-folder").string(), "is a folder, not a file"},
               {(dir / "absent").string(), "no such file"}};
    // A device, a pipe, a folder and a missing file each need their own wording, and each must be
    // refused as an option error.
    for (const Case& c : ads) {
        Ran r = Hilt("--ads " + c.path + scene);
        EXPECT_EQ(r.exitCode, 2) << c.path;
        EXPECT_EQ(CountLines(r.err, "hilt: --ads: "), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(HostileFiles, AMapSavedAsUtf16IsCalledSo) {
    // Starts with the byte order mark of little-endian UTF-16.
    std::string utf16 = "\xFF\xFE";
    // Each ASCII character becomes itself and a zero byte, so '<' is written as 3C 00. The braces
    // make a string of these two characters.
    for (char c : std::string("<?xml version=\"1.0\"?><map/>")) utf16 += std::string{c, '\0'};
    Ran r = Hilt("--level " + Written(dir, "wide.tmx", utf16));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("wide.tmx: the file is UTF-16 or UTF-32 text; save it as UTF-8"), std::string::npos)
        << r.err;
}

// A designer's test map once played as Level 1 in the player's own save.
TEST_F(HostileFiles, AMapNotInTheBuildListPlaysInAScratchSave) {
    // A copy with the same name and the same content as the shipped level: only its path differs,
    // so neither name nor content may decide whether it counts as listed.
    const std::string map = Written(dir, "level-01.tmj", [] {
        std::ifstream in(std::string(HILT_SOURCE_DIR) + "/content/levels/level-01.tmj", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    const std::string script = std::string(HILT_SOURCE_DIR) + "/content/levels/level-01.input.json";
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // Runs the game without --data-dir unless the arguments give one, which Hilt cannot do. HOME
    // points into the test's folder, and an empty XDG_DATA_HOME counts as unset, so the default
    // save falls under that home and the real one stays untouched. The result is the exit code, or
    // -1 if a signal ended the run, and the text of stderr.
    auto run = [&](const std::string& args) {
        std::string cmd = "HOME=" + home.string() + " XDG_DATA_HOME= timeout 120 " +
                          std::string(HILT_BINARY) + " --headless " + args + " 2>" + (dir / "err").string() +
                          " >/dev/null";
        int status = std::system(cmd.c_str());
        std::ifstream in(dir / "err");
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                              std::string(std::istreambuf_iterator<char>(in), {}));
    };
    auto [code, err] = run("--level " + map + " --input " + script);
    EXPECT_EQ(code, 0) << err;
    EXPECT_EQ(CountLines(err, "info: " + map + " is not in the build list: playing in a scratch save"), 1)
        << err;
    const fs::path playerSave = home / ".local/share/hilt/hilt.db";
    // The player's save need not exist at all; if it does, it must hold neither coins nor level
    // records from this run.
    if (fs::exists(playerSave)) {
        engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open(playerSave.string()));
        EXPECT_EQ(prefs.GetInt("SumCoins"), 0);
        EXPECT_TRUE(prefs.Records("level_profile").empty());
    }
    // With --data-dir the run is the designer's to keep.
    auto [kept, keptErr] =
        run("--level " + map + " --input " + script + " --data-dir " + (dir / "kept").string());
    EXPECT_EQ(kept, 0) << keptErr;
    EXPECT_EQ(keptErr.find("scratch save"), std::string::npos) << keptErr;
    engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open((dir / "kept" / "hilt.db").string()));
    // The same map and script do earn coins, so the zero in the player's save above is not just a
    // run that collected none.
    EXPECT_GT(prefs.GetInt("SumCoins"), 0);
}

}  // namespace

namespace {

// A square map at the largest size folded into 1600x40028 once, past the cap.
TEST_F(HostileFiles, APreviewKeepsItsCapOnBothSides) {
    // 1024 cells of 16 pixels are 16,384 pixels on each side, twice the limit of 8,192, so the
    // preview has to be scaled down or folded.
    const int side = 1024;
    json map = {{"type", "map"},
                {"orientation", "orthogonal"},
                {"width", side},
                {"height", side},
                {"tilewidth", 16},
                {"tileheight", 16},
                {"tilesets", json::array()},
                {"layers",
                 {{{"id", 1},
                   {"name", "Ground"},
                   {"type", "tilelayer"},
                   {"width", side},
                   {"height", side},
                   {"data", std::vector<int>(side * side, 0)}}}}};
    const std::string file = Written(dir, "square.tmj", map.dump());
    // One wide and one very narrow request, so that the limit is tested on the height as well as
    // on the width.
    for (const char* width : {"1600", "16"}) {
        const fs::path out = dir / (std::string("square-") + width + ".png");
        std::string cmd = "timeout 120 " + std::string(HILT_BINARY) + " levels preview " + file + " " +
                          out.string() + " --width " + width + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << width;
        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        int w = 0, h = 0;
        std::string error;
        // Reads the size from the header alone; the picture itself is not decoded.
        ASSERT_TRUE(engine::ImageFile::HeaderSize(bytes, w, h, error)) << width << ": " << error;
        EXPECT_LE(w, 8192) << width;
        EXPECT_LE(h, 8192) << width;
        // Neither side may shrink to almost nothing in order to keep the other within the limit.
        EXPECT_GE(std::min(w, h), 16) << width;
    }
}

}  // namespace

namespace {

// A "key" nested 48,000 deep once overflowed the stack, and the message
// quoted the whole value.
TEST_F(HostileFiles, AnInputScriptNestedDeepOrOfTheWrongTypeIsOneShortLine) {
    const std::string scene =
        std::string(" --scene ") + HILT_SOURCE_DIR + "/tests/fixtures/app/smoke.scene.json";
    struct Case {
        const char* name;
        std::string script;
        const char* says;
    } cases[] = {
        {"deep key", "[{\"t\": 1, \"key\": " + std::string(48000, '[') + std::string(48000, ']') + "}]",
         "nested more than 64 deep"},
        {"long key", "[{\"t\": 1, \"key\": \"" + std::string(100000, 'k') + "\"}]", "unknown key 'kkkk"},
        {"key of another type",
         [] {
             // Builds a flat array of 25,001 ones, about 50,000 bytes. It is not deep, so only its
             // type and the length of the quoted value are tested.
             std::string list = "[";
             for (int i = 0; i < 25000; ++i) list += "1,";
             return "[{\"t\": 1, \"key\": " + list + "1]}]";
         }(),
         "unknown key [1,1,1"},
        {"press of another type", R"([{"t": 1, "press": {"jump": true}}])", "names a button"},
        {"t of another type", R"([{"t": "1", "press": "jump"}])", "must be a number of seconds"},
    };
    for (const Case& c : cases) {
        Ran r = Hilt("--input " + Written(dir, "script.json", c.script) + scene);
        EXPECT_EQ(r.exitCode, 2) << c.name << ": " << r.err.substr(0, 300);
        EXPECT_EQ(CountLines(r.err, "hilt: "), 1) << c.name;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err.substr(0, 300);
        // The scripts are 50,000 bytes and more in the long cases, so a message that quoted the
        // whole value could not stay this short.
        EXPECT_LT(r.err.size(), 600u) << c.name;
    }
}

// A level record of the wrong type once aborted every start at the world
// map; gold past 32 bits or below 0 was taken as it came.
TEST_F(HostileFiles, ASaveOfTheWrongShapeOpensTheMapWithOneLineEach) {
    fs::create_directories(dir / "data");
    {
        // Opening the save through Prefs creates the table that the SQL below writes to. It is
        // closed again before SQLite opens the same file directly.
        engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open((dir / "data" / "hilt.db").string()));
        // Level1 has a string where a true or false belongs and must be set aside. Level2 is well
        // formed and must come through the same start unharmed.
        prefs.SetRecord("level_profile", "Level1", R"({"completed": "yes"})");
        prefs.SetRecord("level_profile", "Level2", R"({"completed": true, "properties": {"star_1": true}})");
        prefs.Close();
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "data" / "hilt.db").c_str(), &db), SQLITE_OK);
        // Written past Prefs, straight into the table. -40 lies below the lowest allowed amount;
        // 9223372036854775807 is the largest whole number SQLite can store and far beyond 32 bits.
        sqlite3_exec(db,
                     "INSERT OR REPLACE INTO prefs VALUES('SumCoins', 0, -40);"
                     "INSERT OR REPLACE INTO prefs VALUES('StarLevel2', 0, 9223372036854775807);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    Ran r = Hilt("--scene WorldMap --summary");
    EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
    EXPECT_EQ(CountLines(r.err, "warning: level profile entry \"Level1\" is unreadable"), 1) << r.err;
    // One line for each of the two numbers; the bad record is a warning and is counted separately
    // above.
    EXPECT_EQ(CountLines(r.err, "error: preferences file "), 2) << r.err;
    json summary = json::parse(r.out, nullptr, false);
    ASSERT_TRUE(summary.is_object()) << r.out.substr(0, 2000);
    EXPECT_EQ(summary["scene"], "WorldMap");
    EXPECT_NE(r.err.find("'SumCoins' holds -40, outside 0 to 2147483647; read as absent"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("'StarLevel2' holds 9223372036854775807, not a 32-bit whole number"),
              std::string::npos)
        << r.err;
    engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open((dir / "data" / "hilt.db").string()));
    // The unreadable record is kept word for word in a table of its own, so that nothing the
    // player had is lost, and the good record keeps its star.
    EXPECT_EQ(prefs.GetRecord("level_profile_unreadable", "Level1"), R"({"completed": "yes"})");
    EXPECT_NE(prefs.GetRecord("level_profile", "Level2").find("star_1"), std::string::npos);
}

}  // namespace

namespace {

// Bad bytes in an argument once reached the terminal raw.
TEST_F(HostileFiles, EveryLineAboutAnArgumentIsValidUtf8) {
    // Four ways to be invalid: bytes that never occur in UTF-8, a zero written in two bytes, a
    // stray byte inside a file name, and an encoded surrogate.
    for (const std::string& args : {std::string("--scene Bad\xff\xfe"), std::string("--x\xc0\x80"),
                                    std::string("--input no\xff.json"), std::string("--ads \xed\xa0\x80")}) {
        Ran r = Hilt(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(CountLines(r.err, "hilt: "), 1) << r.err;
        EXPECT_TRUE(ValidUtf8(r.err)) << r.err;
        // The replacement character must be there, which shows that the bad bytes were replaced
        // and not silently dropped.
        EXPECT_NE(r.err.find("\xEF\xBF\xBD"), std::string::npos) << r.err;
    }
}

}  // namespace
