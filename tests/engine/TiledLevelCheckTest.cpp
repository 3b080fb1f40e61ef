/*
 * Tests the level checker from both sides: a sound map must give no problems, and the same map
 * with one fault must give exactly one, with the right file, object, id and message. SoundLevel
 * builds the map as JSON, a lambda spoils it, Write saves it to the test's temporary directory,
 * and CheckLevel reads it from disk like a real level. The last tests run the command around the
 * checker and compare its return value and printed text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "TiledLevelProbe.h"
#include "TiledLevelSupport.h"
#include "engine/core/World.h"
#include "engine/tiled/LevelCheck.h"

using leveltest::LevelFixture;
using leveltest::TiledLevelProbe;
using nlohmann::json;

namespace {

// An object in the form Tiled saves. It sits at x = 16 * id, so id 3 lies at x 48. Id 9 at x 144
// is past the 64-pixel map edge, which the cases below do not expect as a problem.
json Object(int id, const std::string& name, const std::string& cls, json props = json::array()) {
    return {{"id", id},
            {"name", name},
            {"type", cls},
            {"x", 16 * id},
            {"y", 16},
            {"point", true},
            {"properties", std::move(props)}};
}
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A small sound level: a start, a goal and a coin with a property.
json SoundLevel() {
    json objects = json::array(
        {Object(1, "Hero", "Player", json::array({Prop("TiledLevelProbe.value", "int", 2)})),
         Object(2, "Exit", "VictoryPoint"),
         Object(3, "Coin", "Coin", json::array({Prop("SpriteView.color", "color", "#ff00ff00")}))});
    // The 4 by 3 terrain has 12 cells, all 0, which Tiled uses for an empty cell, so the list of
    // tilesets can stay empty.
    return {{"type", "map"},
            {"orientation", "orthogonal"},
            {"width", 4},
            {"height", 3},
            {"tilewidth", 16},
            {"tileheight", 16},
            {"tilesets", json::array()},
            {"layers",
             json::array({{{"id", 1},
                           {"name", "Terrain"},
                           {"type", "tilelayer"},
                           {"width", 4},
                           {"height", 3},
                           {"data", std::vector<int>(12, 0)}},
                          {{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects}}})}};
}

// Returns a reference into the map, so edits through it change the map. Index 1 is the object
// layer; inside it Hero is 0, Exit 1 and Coin 2 until something is erased.
json& Objects(json& map) {
    return map["layers"][1]["objects"];
}

class TiledLevelCheck : public leveltest::LevelContentTest {
protected:
    std::string Write(const std::string& name, const json& map) {
        std::string path = TempPath(name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the path is handed out.
        std::ofstream(path) << map.dump(1);
        return path;
    }
};

TEST_F(TiledLevelCheck, ASoundLevelHasNoProblems) {
    std::string path = Write("sound.tmj", SoundLevel());
    auto problems = engine::CheckLevel(path);
    for (const auto& p : problems) ADD_FAILURE() << engine::FormatLevelProblem(p);
    EXPECT_TRUE(engine::CheckLevel(LevelFixture("level.tmj")).empty());
}

// One fault and the single problem it must cause. breakIt edits a fresh SoundLevel, so the cases
// do not affect one another.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string object;  // empty: a problem of the map as a whole
    int objectId;
    std::string message;  // part of it
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class TiledLevelCheckCases : public TiledLevelCheck, public testing::WithParamInterface<BrokenCase> {};

TEST_P(TiledLevelCheckCases, ReportsTheProblemWithFileAndObject) {
    const BrokenCase& c = GetParam();
    json map = SoundLevel();
    c.breakIt(map);
    std::string path = Write(std::string(c.name) + ".tmj", map);
    auto problems = engine::CheckLevel(path);
    // The lambda lists the problems found and runs only if the count is wrong. The assert also
    // keeps problems[0] below from reading an empty vector.
    ASSERT_EQ(problems.size(), 1u) << [&] {
        std::string all;
        for (const auto& p : problems) all += engine::FormatLevelProblem(p) + "\n";
        return all;
    }();
    const auto& p = problems[0];
    EXPECT_EQ(p.file, path);
    EXPECT_EQ(p.object, c.object);
    EXPECT_EQ(p.objectId, c.objectId);
    EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
}

// The case name goes into both the test name and the file name, so it must be unique and use only
// letters, digits and underscores. A new case must leave the rest of the level sound, or the count
// of one fails.
INSTANTIATE_TEST_SUITE_P(
    Broken, TiledLevelCheckCases,
    testing::Values(
        BrokenCase{"unknown_template", [](json& m) { Objects(m).push_back(Object(9, "Ghost", "Ghosty")); },
                   "Ghost", 9, "class 'Ghosty' names no template"},
        BrokenCase{"no_class", [](json& m) { Objects(m).push_back(Object(9, "Marker", "")); }, "Marker", 9,
                   "has no class"},
        BrokenCase{"unknown_component",
                   [](json& m) { Objects(m)[2]["properties"].push_back(Prop("Sparkle.size", "float", 2)); },
                   "Coin", 3, "no component type 'Sparkle'"},
        BrokenCase{"unknown_field",
                   [](json& m) {
                       Objects(m)[2]["properties"].push_back(Prop("SpriteView.colour", "string", "red"));
                   },
                   "Coin", 3, "SpriteView has no field 'colour'"},
        BrokenCase{
            "bad_value",
            [](json& m) { Objects(m)[0]["properties"][0] = Prop("TiledLevelProbe.value", "string", "many"); },
            "Hero", 1, "field 'value': expected an integer"},
        BrokenCase{
            "colour_into_text",
            [](json& m) { Objects(m)[2]["properties"][0] = Prop("SpriteView.sprite", "color", "#ff00ff00"); },
            "Coin", 3, "field 'sprite': expected a string"},
        BrokenCase{"missing_reference",
                   [](json& m) {
                       // Ids 1 to 3 exist in the map, so 42 points at nothing.
                       Objects(m)[0]["properties"].push_back(Prop("TiledLevelProbe.target", "object", 42));
                   },
                   "Hero", 1, "refers to object 42, which is not in the map"},
        BrokenCase{"reference_to_missing_path",
                   [](json& m) {
                       // A reference given as text is an object path instead of an id.
                       Objects(m)[0]["properties"].push_back(
                           Prop("TiledLevelProbe.target", "string", "Level/Nowhere"));
                   },
                   "Hero", 1, "reference to missing object 'Level/Nowhere'"},
        BrokenCase{"loose_property",
                   [](json& m) { Objects(m)[2]["properties"].push_back(Prop("speed", "float", 1)); }, "Coin",
                   3, "property 'speed' sets nothing"},
        BrokenCase{"no_goal", [](json& m) { Objects(m).erase(1); }, "", 0, "no goal"},
        BrokenCase{"no_start", [](json& m) { Objects(m).erase(0); }, "", 0, "no player start"},
        BrokenCase{"two_starts", [](json& m) { Objects(m).push_back(Object(7, "Hero2", "Player")); }, "Hero2",
                   7, "a second player start (the first is object 1)"},
        BrokenCase{"malformed", [](json& m) { m["layers"] = "none"; }, "", 0, "'layers'"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST_F(TiledLevelCheck, RulesNameTheGoalAndStartTemplates) {
    json map = SoundLevel();
    Objects(map)[0]["type"] = "Coin";  // no Player any more
    std::string path = Write("rules.tmj", map);
    engine::LevelRules rules;
    // With Coin as the start class, Hero, now a Coin, is the first start and the coin with id 3
    // the second, so the problem names 3 and refers back to 1.
    rules.playerStarts = {"Coin"};
    rules.goals = {"VictoryPoint"};
    auto problems = engine::CheckLevel(path, rules);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].objectId, 3);
    EXPECT_NE(problems[0].message.find("second player start (the first is object 1)"), std::string::npos);
}

TEST_F(TiledLevelCheck, RunsNothingOfTheLevelAndLeavesTheCurrentWorld) {
    engine::World world;
    // The counter runs on through the whole process, so the test compares with its value
    // beforehand, not with zero.
    int created = TiledLevelProbe::Created();
    engine::CheckLevel(LevelFixture("level.tmj"));
    EXPECT_EQ(TiledLevelProbe::Created(), created);
    EXPECT_EQ(&engine::World::Current(), &world);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(TiledLevelCheck, CommandPrintsOneLinePerProblemAndATotal) {
    std::string good = Write("good.tmj", SoundLevel());
    json broken = SoundLevel();
    Objects(broken).push_back(Object(9, "Ghost", "Ghosty"));
    // Index 1 is still Exit, because Ghost was appended at the end.
    Objects(broken).erase(1);
    std::string bad = Write("bad.tmj", broken);

    std::ostringstream out;
    EXPECT_EQ(engine::RunLevelsCheck({good, bad}, out), 1);
    std::string expected =
        bad +
        ": object 'Ghost' (id 9): class 'Ghosty' names no template in content/resources or "
        "content/templates\n" +
        bad + ": no goal: place an object of class VictoryPoint, Goal, BossForest or BossDesert\n" +
        "2 levels checked, 2 problems\n";
    // The whole text is compared, which fixes the order too: the sound file prints no line of its
    // own but counts in the total, and the object's problem comes before the one of the map.
    EXPECT_EQ(out.str(), expected);

    std::ostringstream clean;
    EXPECT_EQ(engine::RunLevelsCheck({good}, clean), 0);
    EXPECT_EQ(clean.str(), "1 levels checked, 0 problems\n");
}

TEST_F(TiledLevelCheck, CommandChecksTheBuildListsMaps) {
    std::string bad = Write("listed.tmj", [] {
        json m = SoundLevel();
        Objects(m).erase(0);
        return m;
    }());
    // A reference to the project's own list; TearDown puts the saved one back.
    auto& list = engine::Project::Get().buildList;
    list = {
        {"Menu", "Menu", ""}, {"Level 1", "LevelCommon", bad}, {"Level 2", "LevelCommon", "levels/none.tmj"}};
    std::ostringstream out;
    // With no paths given the build list is used. The Menu entry has an empty map path and is not
    // counted; of the other two, one lacks a start and one is reported under its content path,
    // which makes 2 levels and 2 problems.
    EXPECT_EQ(engine::RunLevelsCheck({}, out), 1);
    std::string text = out.str();
    EXPECT_NE(text.find(bad + ": no player start"), std::string::npos) << text;
    EXPECT_NE(text.find(engine::Resources::ContentPath("levels/none.tmj") + ": "), std::string::npos) << text;
    EXPECT_NE(text.find("2 levels checked, 2 problems"), std::string::npos) << text;

    // Nothing to check is not a clean bill.
    list = {{"Menu", "Menu", ""}};
    std::ostringstream none;
    EXPECT_EQ(engine::RunLevelsCheck({}, none), 1);
    EXPECT_NE(none.str().find("no levels"), std::string::npos);
}

}  // namespace
