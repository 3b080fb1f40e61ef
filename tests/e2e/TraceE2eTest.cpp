// Traces of runs: the first frame, object and field where two differ, the
// `hilt trace diff` command, and `levels check --play` holding a level that
// was changed against the trace recorded beside its script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ShellRun.h"
#include "SourceFiles.h"
#include "app/RunTrace.h"
#include "engine/tiled/TileDataCodec.h"
#include "services/ConfigServerProcess.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using e2e::ReadAll;
using e2e::Source;

// Builds one line of a trace. Stars and swords are the same in each call, so two lines made here
// can differ in nothing but the frame number, the hero, the awake characters and the points.
std::string Frame(long f, json hero, json awake, int points) {
    return json{{"f", f}, {"hero", hero}, {"awake", awake}, {"points", points}, {"stars", 0}, {"swords", 3}}
               .dump() +
           "\n";
}

// Each case sets one base run against another that departs from it at a known place. The expected
// texts are what the report prints: numbers as JSON writes them, and condition and movement joined
// into one quoted value such as "normal/idle".
TEST(TraceDivergence, NamesTheFirstFrameObjectAndField) {
    const json hero = {1.0, 2.0, "normal", "idle"};
    const json snail = {{"Level/Enemies/Snail", {5.0, 1.0, 2, "normal/walking"}}};
    // Points rise to 1 only in frame 3, so the "counter" and "shorter" cases have to pass two
    // equal frames before they reach their difference.
    const std::string base = Frame(1, hero, snail, 0) + Frame(2, hero, snail, 0) + Frame(3, hero, snail, 1);
    struct Case {
        const char* name;
        std::string other;
        long frame;
        const char* object;
        const char* field;
        const char* before;
        const char* after;
    };
    json slower = snail;
    // Element 0 is the x of the character, 5.0 in the base; the 5.5 here is what the "character
    // moved" case expects to read back.
    slower["Level/Enemies/Snail"][0] = 5.5;
    json woken = snail;
    // The bee is missing from the base run, so the report must say that it is awake in one run and
    // not in the other, rather than compare coordinates that one side lacks.
    woken["Level/Enemies/Bee"] = {9.0, 4.0, 1, ""};
    // Order counts within a frame too: in "hero moved" both x and the movement differ at frame 2,
    // and x is the one to be named. That run also stops after frame 2, but a differing value in an
    // earlier frame comes before the missing frame 3.
    const Case cases[] = {
        {"hero moved", Frame(1, hero, snail, 0) + Frame(2, {1.25, 2.0, "normal", "walking"}, snail, 0), 2,
         "hero", "x", "1.0", "1.25"},
        {"hero state", Frame(1, {1.0, 2.0, "dead", "idle"}, snail, 0), 1, "hero", "condition/movement",
         "\"normal/idle\"", "\"dead/idle\""},
        {"character moved", Frame(1, hero, snail, 0) + Frame(2, hero, slower, 0), 2, "Level/Enemies/Snail",
         "x", "5.0", "5.5"},
        {"character woke", Frame(1, hero, woken, 0), 1, "Level/Enemies/Bee", "awake", "asleep or gone",
         "awake"},
        {"counter", Frame(1, hero, snail, 0) + Frame(2, hero, snail, 0) + Frame(3, hero, snail, 2), 3, "",
         "points", "1", "2"},
        {"shorter", Frame(1, hero, snail, 0) + Frame(2, hero, snail, 0), 3, "", "end", "went on", "ended"},
    };
    // A run held against itself must give nothing; otherwise the cases below could pass on a
    // comparison that finds a difference everywhere.
    EXPECT_FALSE(app::FirstTraceDivergence(base, base).has_value());
    for (const Case& c : cases) {
        auto d = app::FirstTraceDivergence(base, c.other);
        ASSERT_TRUE(d.has_value()) << c.name;
        EXPECT_EQ(d->frame, c.frame) << c.name;
        EXPECT_EQ(d->object, c.object) << c.name;
        EXPECT_EQ(d->field, c.field) << c.name;
        EXPECT_EQ(d->before, c.before) << c.name;
        EXPECT_EQ(d->after, c.after) << c.name;
    }
}

// Files of another make are compared, never trusted: each odd shape is a divergence, not a crash.
TEST(TraceDivergence, OddShapesAreComparedNotTrusted) {
    // The shapes go wrong at different depths: a list where the awake characters should be an
    // object, a character that is a number, one with too few elements, a frame number that is
    // text, a line that is no object, and one that is no JSON.
    const std::string shapes[] = {
        R"({"f":1,"hero":[1,2,3,4],"awake":[1,2]})",
        R"({"f":1,"hero":[1,2,"normal","idle"],"awake":{"a":5}})",
        R"({"f":1,"hero":[1,2,"normal","idle"],"awake":{"a":[1]}})",
        R"({"f":"one","hero":7})",
        R"([1,2,3])",
        "not json",
    };
    // The six shapes give 36 ordered pairs. The six pairs of a shape with itself must be equal,
    // even "not json" with "not json", and the other 30 must diverge.
    for (const std::string& a : shapes)
        for (const std::string& b : shapes) {
            auto d = app::FirstTraceDivergence(a + "\n", b + "\n");
            EXPECT_EQ(d.has_value(), a != b) << a << " / " << b;
        }
}

class TraceE2e : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder. The folder is emptied first because a run that was broken off may have
        // left one of the same name.
        dir = fs::temp_directory_path() / ("hilt-trace-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Hilt(const std::string& args) const { return std::string(HILT_BINARY) + " " + args; }
    // The script is the shipped one whichever map is given, so a difference between two traces
    // comes from the map. The plays of one test also share a data folder: a later run starts from
    // the save an earlier one left, and must still give the same trace.
    std::string Play(const std::string& map, const std::string& trace) const {
        return Hilt("--headless --level " + map + " --input " + Source("content/levels/level-01.input.json") +
                    " --data-dir " + (dir / "data").string() + " --config-host " + nettest::ClosedHost() +
                    " --trace " + trace);
    }
    // Level 1 beside its script in a folder of the test's, the first coin's worth changed.
    std::string LevelOne(int firstCoinPoints) const {
        json map = json::parse(ReadAll(Source("content/levels/level-01.tmj")));
        // The tileset images are named relative to content/levels, which would no longer resolve
        // from the test's folder, so each gets its path through Source.
        for (json& ts : map["tilesets"])
            if (ts.contains("image"))
                ts["image"] = Source("content/levels/" + ts["image"].get<std::string>());
        // Guards the change so that it lands on the first coin in layer order and no other. With
        // firstCoinPoints at 1 no coin is touched, and the map keeps the points it ships with.
        bool done = false;
        for (json& l : map["layers"]) {
            if (!l.contains("objects")) continue;
            for (json& o : l["objects"])
                if (!done && o["type"] == "Coin" && firstCoinPoints != 1) {
                    // Replaces the whole property list of the coin, not just the one entry.
                    o["properties"] = {
                        {{"name", "Coin.PointsToAdd"}, {"type", "int"}, {"value", firstCoinPoints}}};
                    done = true;
                }
        }
        fs::path p = dir / "level-01.tmj";
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // command reads it. Each call writes the same path, so a path returned earlier now leads
        // to the new map.
        std::ofstream(p) << map.dump(1);
        // A test calls this more than once, and without overwrite_existing the second copy would
        // fail on the script already there.
        fs::copy_file(Source("content/levels/level-01.input.json"), dir / "level-01.input.json",
                      fs::copy_options::overwrite_existing);
        return p.string();
    }
    fs::path dir;
};

TEST_F(TraceE2e, TraceDiffSaysWhereTwoRunsPart) {
    const std::string same = LevelOne(1);
    ASSERT_EQ(e2e::Shell(Play(same, (dir / "a.trace").string()), false).exitCode, 0);
    ASSERT_EQ(e2e::Shell(Play(same, (dir / "b.trace").string()), false).exitCode, 0);
    e2e::Ran alike =
        e2e::Shell(Hilt("trace diff " + (dir / "a.trace").string() + " " + (dir / "b.trace").string()));
    EXPECT_EQ(alike.exitCode, 0) << alike.out;
    EXPECT_EQ(alike.out, "the traces are the same\n");

    // The returned path is dropped because it equals the one in "same": the next play reads the
    // changed level through the old name.
    LevelOne(7);
    ASSERT_EQ(e2e::Shell(Play(same, (dir / "c.trace").string()), false).exitCode, 0);
    e2e::Ran apart =
        e2e::Shell(Hilt("trace diff " + (dir / "a.trace").string() + " " + (dir / "c.trace").string()));
    EXPECT_EQ(apart.exitCode, 1) << apart.out;
    EXPECT_NE(apart.out.find("): points: 1 in the first, 7 in the second"), std::string::npos) << apart.out;

    // The command has three answers: 0 for equal traces, 1 for traces that differ, and 2 here,
    // where the second file was never written.
    EXPECT_EQ(
        e2e::Shell(Hilt("trace diff " + (dir / "a.trace").string() + " " + (dir / "none").string())).exitCode,
        2);
}

TEST_F(TraceE2e, ACheckedLevelThatChangedPrintsItsFirstDivergence) {
    const std::string map = LevelOne(1);
    // Recording leaves two files beside the map, the packed trace and its digest, and the checks
    // further down read them back.
    e2e::Ran recorded = e2e::Shell(Hilt("levels check --play --update-traces " + map));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    std::string recordedTrace, error;
    ASSERT_TRUE(engine::InflateTileData(ReadAll(dir / "level-01.trace.gz"), engine::TileCompression::Gzip,
                                        1 << 28, recordedTrace, error))
        << error;
    // The digest is taken from the unpacked text, so it does not depend on how the trace was
    // compressed.
    EXPECT_EQ(ReadAll(dir / "level-01.trace-digest"), app::TraceDigest(recordedTrace) + "\n");

    e2e::Ran unchanged = e2e::Shell(Hilt("levels check --play " + map));
    EXPECT_EQ(unchanged.exitCode, 0);
    EXPECT_EQ(unchanged.out.find("recorded trace"), std::string::npos) << unchanged.out;

    LevelOne(7);  // still won, with more points
    e2e::Ran changed = e2e::Shell(Hilt("levels check --play " + map));
    // A level that is still won passes the check even though its run differs; the divergence is
    // printed as a notice and leaves the exit code at 0.
    EXPECT_EQ(changed.exitCode, 0) << changed.out;
    EXPECT_NE(changed.out.find(map + ": won, but the run went differently from its recorded trace: first "
                                     "divergence at frame "),
              std::string::npos)
        << changed.out;
    // Frame 53 is where the shipped script picks up the first coin, and 53 / 60 gives the 0.88 s.
    // A change to the start of level 1 or to its script moves this number.
    EXPECT_NE(changed.out.find("frame 53 (0.88 s): points: 1 in the recorded trace, 7 in this run"),
              std::string::npos)
        << changed.out;

    // A wall across the way: no longer won, and where the hero first went otherwise.
    json walled = json::parse(ReadAll(LevelOne(1)));
    // Fills column 12 of the ground from top to bottom. The tiles lie row by row in one list, so
    // with a width of 100 the cell in row 2 would be 2 * 100 + 12 = 212. LevelOne(1) has just put
    // the coin back, which leaves the wall as the sole change.
    for (json& l : walled["layers"])
        if (l["name"] == "Ground")
            for (int row = 0; row < l["height"].get<int>(); ++row)
                l["data"][size_t(row * l["width"].get<int>() + 12)] = 2;
    std::ofstream(map) << walled.dump(1);
    e2e::Ran lost = e2e::Shell(Hilt("levels check --play " + map));
    // Here the exit code is 1 because the level is no longer won, and the divergence is printed
    // along with that failure.
    EXPECT_EQ(lost.exitCode, 1) << lost.out;
    EXPECT_NE(lost.out.find(map + ": against its recorded trace: first divergence at frame "),
              std::string::npos)
        << lost.out;
    EXPECT_NE(lost.out.find("'hero' x: "), std::string::npos) << lost.out;

    // With the digest alone, as a fresh clone has it: changed, but not where.
    fs::remove(dir / "level-01.trace.gz");
    // The map still has its wall, so the digest disagrees, but without the recorded frames there
    // is nothing to name a frame from.
    e2e::Ran digestOnly = e2e::Shell(Hilt("levels check --play " + map));
    EXPECT_NE(digestOnly.out.find("no recorded trace here"), std::string::npos) << digestOnly.out;
}

}  // namespace
