// Levels made in Tiled, through the real executable: the shipped project file
// is what the code generates, its classes check clean, the shipped levels
// saved by Tiled itself as TMX play like their JSON, and hostile TMX files
// end in one line and exit 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "SourceFiles.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using e2e::HiltCommand;
using e2e::Ran;

// Standard output alone: the tests read it as JSON or as the tool's report.
Ran Shell(const std::string& cmd) {
    return e2e::Shell(cmd, false);
}

using e2e::ReadAll;
using e2e::Source;

// True only when the lookup succeeds: the shell prints the word after a successful `command -v`,
// whose own output is discarded so that the comparison can be exact, newline included.
bool HaveTiled() {
    return Shell("command -v tiled >/dev/null 2>&1 && echo yes").out == "yes\n";
}

// Tiled's own writer: `tiled --export-map FORMAT IN OUT`, without a display.
bool TiledExport(const std::string& format, const fs::path& in, const fs::path& out) {
    // XDG_RUNTIME_DIR is the xdg folder beside the output, so `out` must lie directly in the
    // fixture's folder, where SetUp makes it. The trailing 2>&1 is needed because this file's
    // Shell captures standard output alone, and Tiled's messages would be missing from the failure
    // text.
    Ran r = Shell("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + (out.parent_path() / "xdg").string() +
                  " tiled --export-map " + format + " " + in.string() + " " + out.string() + " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // EXPECT_EQ does not stop the caller, so the result is returned as well for the tests to
    // ASSERT on before they read the file.
    return r.exitCode == 0 && fs::exists(out);
}

// Gives each test a folder of its own, named by process id and test name, so tests running in
// parallel processes do not share files. A parameterised test's name contains a slash, which makes
// the folder one level deeper; create_directories builds both levels.
class TiledE2e : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hilt-tiled-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "xdg");
        // Qt expects a runtime directory that only its owner can access and complains about wider
        // permissions.
        fs::permissions(dir / "xdg", fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments go through the shell unquoted, so they must already be fit for it. Standard
    // error goes to a file rather than into `out`, and each run overwrites that file.
    Ran Hilt(const std::string& args) const {
        return Shell(HiltCommand(args) + " 2>" + (dir / "stderr.txt").string());
    }
    // Holds the messages of the latest Hilt call only, so read it before the next one.
    std::string Stderr() const { return ReadAll(dir / "stderr.txt"); }

    fs::path dir;
};

TEST_F(TiledE2e, ShippedProjectIsWhatTheCodeGenerates) {
    fs::path out = dir / "hilt.tiled-project";
    Ran r = Hilt("levels tiled-project " + out.string());
    ASSERT_EQ(r.exitCode, 0) << Stderr();
    EXPECT_NE(r.out.find("wrote " + out.string()), std::string::npos) << r.out;
    // Compares the bytes, so even a change in whitespace or member order counts as stale.
    EXPECT_EQ(ReadAll(out), ReadAll(Source("content/hilt.tiled-project")))
        << "content/hilt.tiled-project is stale: run `hilt levels tiled-project content/hilt.tiled-project`";
}

TEST_F(TiledE2e, TiledProjectCommandMisuse) {
    // A missing argument exits with 2 and shows the usage; a path that cannot be written exits
    // with 1.
    EXPECT_EQ(Hilt("levels tiled-project").exitCode, 2);
    EXPECT_NE(Stderr().find("hilt levels tiled-project OUT"), std::string::npos) << Stderr();
    EXPECT_EQ(Hilt("levels tiled-project " + (dir / "no/such/folder/p.tiled-project").string()).exitCode, 1);
    EXPECT_NE(Stderr().find("cannot write"), std::string::npos) << Stderr();
}

// A level using every class of the shipped project, each member set to its
// default as Tiled writes a changed member; saved again by Tiled as TMX
// when it is installed.
TEST_F(TiledE2e, MapOfTheProjectsClassesChecksClean) {
    json project = json::parse(ReadAll(Source("content/hilt.tiled-project")));
    json objects = json::array();
    int id = 0;
    for (const json& cls : project["propertyTypes"]) {
        json props = json::array();
        for (const json& m : cls["members"])
            props.push_back({{"name", m["name"]}, {"type", m["type"]}, {"value", m["value"]}});
        ++id;
        // Objects stand one tile apart at y 128, the top of row 2, just above the ground row,
        // which starts at y 192.
        objects.push_back({{"id", id},
                           {"name", cls["name"]},
                           {"type", cls["name"]},
                           {"x", 64 * id},
                           {"y", 128},
                           {"point", true},
                           {"properties", props}});
    }
    // After the loop `id` is the number of classes. Four columns for each keeps every object
    // inside the map: with 10 classes the map is 40 tiles or 2560 pixels wide, and the last object
    // is at x 640.
    const int width = 4 * id, height = 4;
    std::vector<int> ground(size_t(width) * height, 0);
    // Fills the bottom row only. With width 8 that is indices 24 to 31 of 32.
    for (int x = 0; x < width; ++x) ground[size_t(3 * width + x)] = 1;
    // With firstgid 1, the value 1 in the ground data means this tileset's tile 0, the solid one,
    // and 0 means an empty cell.
    json tileset = {
        {"firstgid", 1},
        {"name", "terrain"},
        {"tilewidth", 64},
        {"tileheight", 64},
        {"tilecount", 1},
        {"columns", 1},
        {"image", Source("content/sprites/tiles.png")},
        {"imagewidth", 64},
        {"imageheight", 64},
        {"tiles", {{{"id", 0}, {"properties", {{{"name", "solid"}, {"type", "bool"}, {"value", true}}}}}}}};
    json map = {{"type", "map"},
                {"version", "1.8"},
                {"orientation", "orthogonal"},
                {"renderorder", "right-down"},
                {"infinite", false},
                {"width", width},
                {"height", height},
                {"tilewidth", 64},
                {"tileheight", 64},
                {"nextlayerid", 3},
                {"nextobjectid", id + 1},
                {"tilesets", {tileset}},
                {"layers",
                 {{{"id", 1},
                   {"name", "Ground"},
                   {"type", "tilelayer"},
                   {"width", width},
                   {"height", height},
                   {"x", 0},
                   {"y", 0},
                   {"opacity", 1},
                   {"visible", true},
                   {"data", ground}},
                  {{"id", 2},
                   {"name", "Objects"},
                   {"type", "objectgroup"},
                   {"x", 0},
                   {"y", 0},
                   {"opacity", 1},
                   {"visible", true},
                   {"draworder", "topdown"},
                   {"objects", objects}}}}};
    fs::path jsonMap = dir / "classes.tmj";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // another process opens it.
    std::ofstream(jsonMap) << map.dump(1);

    std::vector<fs::path> maps{jsonMap};
    // Without Tiled the test still checks the JSON map instead of skipping.
    if (HaveTiled()) {
        ASSERT_TRUE(TiledExport("tmx", jsonMap, dir / "classes.tmx"));
        maps.push_back(dir / "classes.tmx");
    }
    for (const fs::path& m : maps) {
        Ran r = Hilt("levels check " + m.string());
        EXPECT_EQ(r.exitCode, 0) << m << "\n" << r.out << Stderr();
        EXPECT_EQ(r.out, "1 levels checked, 0 problems\n") << m;
    }
}

TEST_F(TiledE2e, ShippedLevelsSavedByTiledAsTmxPlayTheSame) {
    if (!HaveTiled()) GTEST_SKIP() << "the tiled command is not installed (scripts/setup installs it)";
    for (const char* level : {"level-01", "level-02"}) {
        SCOPED_TRACE(level);
        fs::path tmj = Source(std::string("content/levels/") + level + ".tmj");
        fs::path tmx = dir / (std::string(level) + ".tmx");
        ASSERT_TRUE(TiledExport("tmx", tmj, tmx));
        // Starts-with test: the export must really be XML, or the comparison below would not
        // exercise the TMX reader.
        EXPECT_EQ(ReadAll(tmx).rfind("<?xml", 0), 0u);
        Ran check = Hilt("levels check " + tmx.string());
        EXPECT_EQ(check.out, "1 levels checked, 0 problems\n");
        json summaries[2];
        int i = 0;
        for (const fs::path& file : {tmj, tmx}) {
            // Separate data folders, data-0 and data-1, keep anything the first run saves from
            // affecting the second.
            fs::path data = dir / ("data-" + std::to_string(i));
            Ran r = Hilt("--headless --summary --level " + file.string() + " --input " +
                         Source(std::string("content/levels/") + level + ".input.json") + " --data-dir " +
                         data.string());
            ASSERT_EQ(r.exitCode, 0) << file << "\n" << Stderr();
            summaries[i] = json::parse(r.out, nullptr, false);
            ASSERT_FALSE(summaries[i].is_discarded()) << r.out;
            summaries[i].erase("memory");  // the process's, not the game's
            EXPECT_EQ(summaries[i]["loadErrors"], 0) << file;
            ++i;
        }
        EXPECT_EQ(summaries[0], summaries[1]);
        // Equal summaries could also come from two runs that failed alike, so the level must also
        // end in victory, with no other dialog open.
        EXPECT_TRUE(summaries[1]["openDialogs"].is_array() && summaries[1]["openDialogs"].size() == 1 &&
                    summaries[1]["openDialogs"][0] == "DialogVictory")
            << summaries[1].dump(1);
    }
}

// `text` is a function, so a large file is built only when its test runs. `mentions` is a part of
// the problem line that shows the file was refused for the intended reason.
struct HostileFile {
    const char* name;
    std::string (*text)();
    const char* mentions;
};

// Each entity repeats the one before it ten times, and lol1 repeats the plain lol. Fully expanded,
// lol9 would be 10^9 copies of three letters, about 3 GB from a file of roughly a kilobyte.
std::string BillionLaughs() {
    std::string s = "<?xml version=\"1.0\"?>\n<!DOCTYPE map [\n <!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        s += " <!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) s += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
        s += "\">\n";
    }
    return s + "]>\n<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">&lol9;</map>\n";
}
std::string DeepNesting() {
    // Every group is closed again, so the text is well formed and depth is the only thing to
    // object to.
    std::string s = "<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">";
    for (int i = 0; i < 200000; ++i) s += "<group>";
    for (int i = 0; i < 200000; ++i) s += "</group>";
    return s + "</map>";
}
std::string HugeAttribute() {
    // 4 << 20 is 4194304 characters in one attribute value.
    return "<map width=\"2\" height=\"2\" tilewidth=\"16\" tileheight=\"16\">\n <layer name=\"" +
           std::string(4 << 20, 'x') + "\"/>\n</map>\n";
}

// Reuses the fixture's folder and Hilt; the parameter interface is added separately because
// TiledE2e already derives from ::testing::Test.
class TiledHostileFiles : public TiledE2e, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(TiledHostileFiles, CheckEndsInOneLineAndExitOne) {
    fs::path file = dir / (std::string(GetParam().name) + ".tmx");
    std::ofstream(file, std::ios::binary) << GetParam().text();
    Ran r = Hilt("levels check " + file.string());
    // A crash would not give 1: Shell reports -1 for a signal, and a shell in between reports 128
    // or more.
    EXPECT_EQ(r.exitCode, 1);
    std::istringstream lines(r.out);
    std::string problem, total, rest;
    std::getline(lines, problem);
    std::getline(lines, total);
    // The third read must fail, which proves there are exactly two lines; the final newline does
    // not count as another.
    EXPECT_FALSE(std::getline(lines, rest)) << r.out;
    EXPECT_EQ(problem.rfind(file.string() + ":", 0), 0u) << problem;
    EXPECT_NE(problem.find(GetParam().mentions), std::string::npos) << problem;
    EXPECT_EQ(total, "1 levels checked, 1 problems");
}

// The name becomes part of the test's name as well as the file's, so keep it to letters, digits
// and underscores, and unique.
INSTANTIATE_TEST_SUITE_P(Table, TiledHostileFiles,
                         ::testing::Values(HostileFile{"billion_laughs", BillionLaughs, "DTD"},
                                           HostileFile{"deep_nesting", DeepNesting, "nested more than"},
                                           HostileFile{"huge_attribute", HugeAttribute, "longer than"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
