/*
 * Checks the level checker by writing small Tiled maps as JSON to temporary files and comparing
 * the problems that come back. SoundLevel gives a map without faults, and most tests alter a copy
 * of it, so what is reported can be traced to that one change. CheckLevel is tested for the
 * problems it returns, RunLevelsCheck for its printed lines and its result, 1 with problems and 0
 * without. When RunLevelsCheck gets no files it takes the maps from the build list of the shared
 * Project, so tests of that path replace the list first. The later fixture saves that list and
 * puts it back around each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "TiledLevelProbe.h"
#include "TiledLevelSupport.h"
#include "engine/core/World.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "engine/tiled/LevelCheck.h"
#include "engine/tiled/TiledLevelBuilder.h"

using leveltest::LevelFixture;
using leveltest::TiledLevelProbe;
using nlohmann::json;

namespace {

// Builds a point object whose x follows from its id, so different ids never share a place. Id 9
// lands at x 144 in a map only 64 pixels wide, and the cases using it still expect no problem
// about its position. The class goes under the "type" key.
json Object(int id, const std::string& name, const std::string& cls, json props = json::array()) {
    return {{"id", id},
            {"name", name},
            {"type", cls},
            {"x", 16 * id},
            {"y", 16},
            {"point", true},
            {"properties", std::move(props)}};
}
// Type and value are not matched against each other here, which lets a broken case pair a type
// with a value that does not fit.
json Prop(const std::string& name, const std::string& type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A small sound level: a start, a goal and a coin with a property.
json SoundLevel() {
    // Tests reach these by index, so the order counts: 0 is the Hero, 1 the Exit, 2 the Coin, each
    // id being one more than its index. Append new objects at the end, or the broken cases will
    // alter the wrong one.
    json objects = json::array(
        {Object(1, "Hero", "Player", json::array({Prop("TiledLevelProbe.value", "int", 2)})),
         Object(2, "Exit", "VictoryPoint"),
         Object(3, "Coin", "Coin", json::array({Prop("SpriteView.color", "color", "#ff00ff00")}))});
    // The 12 zeros are the 4 x 3 cells left empty, since with no tilesets there is no tile a cell
    // could name. The object layer has to stay second, where Objects looks for it.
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

// Returns a reference into the given map, so a push_back or erase on the result changes the map
// itself.
json& Objects(json& map) {
    return map["layers"][1]["objects"];
}

// CheckLevel takes a path, not JSON, so each altered map has to go to disk first.
class TiledLevelCheck : public leveltest::LevelContentTest {
protected:
    // The stream is a temporary that closes at the end of its statement, so the whole text is on
    // disk before the path is handed to the checker.
    std::string Write(const std::string& name, const json& map) {
        std::string path = TempPath(name);
        std::ofstream(path) << map.dump(1);
        return path;
    }
};

// Guards the base of the other tests: if SoundLevel had a problem of its own, the broken cases
// would count two where they expect one. Problems are printed one by one so that a failure names
// them.
TEST_F(TiledLevelCheck, ASoundLevelHasNoProblems) {
    std::string path = Write("sound.tmj", SoundLevel());
    auto problems = engine::CheckLevel(path);
    for (const auto& p : problems) ADD_FAILURE() << engine::FormatLevelProblem(p);
    EXPECT_TRUE(engine::CheckLevel(LevelFixture("level.tmj")).empty());
}

// One way to break SoundLevel and the single problem it must lead to.
struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    std::string object;  // empty: a problem of the map as a whole
    // 0 when the problem belongs to the whole map, as in the no_goal and no_start rows.
    int objectId;
    std::string message;  // part of it
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenCase. With
// it a failure shows the case's name instead of the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

// The first base brings Write and the level content, the second brings GetParam.
class TiledLevelCheckCases : public TiledLevelCheck, public testing::WithParamInterface<BrokenCase> {};

// Expecting exactly one problem checks two things: that the fault is found, and that it does not
// set off further reports about the same object or the map.
TEST_P(TiledLevelCheckCases, ReportsTheProblemWithFileAndObject) {
    const BrokenCase& c = GetParam();
    json map = SoundLevel();
    c.breakIt(map);
    std::string path = Write(std::string(c.name) + ".tmj", map);
    auto problems = engine::CheckLevel(path);
    // The lambda is streamed into the assertion, so it runs only on failure and then lists all
    // that was reported. It has to stop the test here, because problems[0] is read next.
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

// Each row's name becomes both the test's name and the map's file name, so it must be unique and
// hold only letters, digits and underscores.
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
                       // The component type exists and only its field does not, so the message
                       // names both, unlike the row above, where the type itself is unknown.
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
                       // Ids in the sound level run from 1 to 3, so 42 points at nothing.
                       Objects(m)[0]["properties"].push_back(Prop("TiledLevelProbe.target", "object", 42));
                   },
                   "Hero", 1, "refers to object 42, which is not in the map"},
        BrokenCase{"reference_to_missing_path",
                   [](json& m) {
                       // A reference can also be given as text, a path of object names. It fails
                       // with a message of its own, which quotes the path instead of an id.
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

// With Hero turned into a Coin there are two Coins, objects 1 and 3. Since the rules make Coin the
// start, object 3 is the second one, and nothing is said about the Player that is gone.
TEST_F(TiledLevelCheck, RulesNameTheGoalAndStartTemplates) {
    json map = SoundLevel();
    Objects(map)[0]["type"] = "Coin";  // no Player any more
    std::string path = Write("rules.tmj", map);
    engine::LevelRules rules;
    rules.playerStarts = {"Coin"};
    rules.goals = {"VictoryPoint"};
    auto problems = engine::CheckLevel(path, rules);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].objectId, 3);
    EXPECT_NE(problems[0].message.find("second player start (the first is object 1)"), std::string::npos);
}

// The counter in TiledLevelProbe is static and goes on counting across tests, so it is compared
// with its value just before the check and not with zero. The empty local world shows that the
// check neither fills nor replaces the current one.
TEST_F(TiledLevelCheck, RunsNothingOfTheLevelAndLeavesTheCurrentWorld) {
    engine::World world;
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
    // Index 1 is still the Exit, because Ghost was added at the end. The map now has one fault of
    // an object and one of the map as a whole, printed in that order.
    Objects(broken).erase(1);
    std::string bad = Write("bad.tmj", broken);

    std::ostringstream out;
    // The good map is counted in the total but prints no line of its own.
    EXPECT_EQ(engine::RunLevelsCheck({good, bad}, out), 1);
    std::string expected =
        bad +
        ": object 'Ghost' (id 9): class 'Ghosty' names no template in content/resources or "
        "content/templates\n" +
        bad + ": no goal: place an object of class VictoryPoint, Goal, BossForest or BossDesert\n" +
        "2 levels checked, 2 problems\n";
    EXPECT_EQ(out.str(), expected);

    std::ostringstream clean;
    EXPECT_EQ(engine::RunLevelsCheck({good}, clean), 0);
    EXPECT_EQ(clean.str(), "1 levels checked, 0 problems\n");
}

// Called without files, the command takes its maps from the build list.
TEST_F(TiledLevelCheck, CommandChecksTheBuildListsMaps) {
    std::string bad = Write("listed.tmj", [] {
        json m = SoundLevel();
        Objects(m).erase(0);
        return m;
    }());
    // A reference, not a copy: assigning to it changes the list that RunLevelsCheck reads.
    auto& list = engine::Project::Get().buildList;
    // Four of the six entries have no map and are left out of the count. The last map is named
    // relative to the content folder, so its problem is expected under the full ContentPath.
    list = {
        {"Menu", "Menu", ""}, {"Loading", "Loading", ""},      {"WorldMap", "WorldMap", ""},
        {"Shop", "Shop", ""}, {"Level 1", "LevelCommon", bad}, {"Level 2", "LevelCommon", "levels/none.tmj"}};
    std::ostringstream out;
    EXPECT_EQ(engine::RunLevelsCheck({}, out), 1);
    std::string text = out.str();
    EXPECT_NE(text.find(bad + ": no player start"), std::string::npos) << text;
    EXPECT_NE(text.find(engine::Resources::ContentPath("levels/none.tmj") + ": "), std::string::npos) << text;
    EXPECT_NE(text.find("2 levels checked, 2 problems"), std::string::npos) << text;

    // Nothing to check is not a clean bill.
    list = {{"Menu", "Menu", ""}};
    // The only entry left has no map, so there is no level to look at. The command returns 1, so
    // that an empty list cannot pass for a successful check.
    std::ostringstream none;
    EXPECT_EQ(engine::RunLevelsCheck({}, none), 1);
    EXPECT_NE(none.str().find("no levels"), std::string::npos);
}

}  // namespace

namespace {

// A build list of the menus and these maps as levels 1, 2, ... (Level n at n + 3)
std::vector<engine::SceneEntry> BuildListOf(const std::vector<std::string>& maps) {
    // Four entries without a map fill positions 0 to 3, so maps[0] becomes Level 1 at position 4.
    std::vector<engine::SceneEntry> list{
        {"Menu", "Menu", ""}, {"Loading", "Loading", ""}, {"WorldMap", "", ""}, {"Shop", "", ""}};
    for (size_t i = 0; i < maps.size(); ++i)
        list.push_back({"Level " + std::to_string(i + 1), "LevelCommon", maps[i]});
    return list;
}

// Keeps changes to the build list inside one test, since the Project is shared by all tests in the
// program.
class TiledLevelCheckRules : public TiledLevelCheck {
protected:
    // The base runs first, so that the list saved is the one in place once its set-up is done.
    void SetUp() override {
        TiledLevelCheck::SetUp();
        saved = engine::Project::Get().buildList;
    }
    // The reverse order of SetUp: the list goes back before the base takes its part down.
    void TearDown() override {
        engine::Project::Get().buildList = saved;
        TiledLevelCheck::TearDown();
    }
    std::vector<engine::SceneEntry> saved;
};

// A warning comes back in the same list as the problems, marked by its flag, but the totals count
// it apart and the result stays 0. Code that only asks whether the list is empty would treat this
// level as failed.
TEST_F(TiledLevelCheckRules, AnObjectWithoutAClassIsAWarningAndTheLevelPasses) {
    json map = SoundLevel();
    Objects(map).push_back(Object(9, "Note", ""));
    std::string path = Write("note.tmj", map);
    auto problems = engine::CheckLevel(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].warning);
    EXPECT_EQ(problems[0].objectId, 9);
    std::ostringstream out;
    EXPECT_EQ(engine::RunLevelsCheck({path}, out), 0) << out.str();
    EXPECT_NE(out.str().find(path + ": warning: object 'Note' (id 9): has no class"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("1 levels checked, 0 problems, 1 warning"), std::string::npos) << out.str();
}

// What every shipped level places once, a level must place once: derived
// from the build list, each level measured against the others.
TEST_F(TiledLevelCheckRules, ClassesEveryOtherShippedLevelPlacesOnceAreRequired) {
    // Three maps with one Door, one map without and one with two are enough to try the rule from
    // each side.
    json withDoor = SoundLevel();
    Objects(withDoor).push_back(Object(8, "Door", "Door"));
    std::vector<std::string> maps;
    for (int i = 0; i < 3; ++i) maps.push_back(Write("with-door-" + std::to_string(i) + ".tmj", withDoor));
    std::string without = Write("without-door.tmj", SoundLevel());
    json twoDoors = withDoor;
    Objects(twoDoors).push_back(Object(9, "Door2", "Door"));
    std::string doubled = Write("two-doors.tmj", twoDoors);

    // For the last level the three others each place one Door, so it must have one too. For each
    // of the first three the others include the level without a Door, so no rule arises and only
    // one problem is left.
    engine::Project::Get().buildList = BuildListOf({maps[0], maps[1], maps[2], without});
    std::ostringstream out;
    EXPECT_EQ(engine::RunLevelsCheck({}, out), 1);
    EXPECT_EQ(out.str(), without +
                             ": no Door: place one (every level of the build list places exactly one)\n" +
                             "4 levels checked, 1 problems\n");

    // A map outside the build list is measured against all of it.
    std::ostringstream given;
    engine::Project::Get().buildList = BuildListOf(maps);
    EXPECT_EQ(engine::RunLevelsCheck({doubled}, given), 1);
    EXPECT_NE(given.str().find(doubled + ": 2 objects of class Door, where a level has one"),
              std::string::npos)
        << given.str();

    // A class some level places twice, or not at all, is nobody's requirement.
    engine::Project::Get().buildList = BuildListOf({maps[0], maps[1], doubled, without});
    // No level is blamed here: whichever one is measured, the other three include the map with two
    // Doors, the one with none, or both.
    std::ostringstream loose;
    EXPECT_EQ(engine::RunLevelsCheck({}, loose), 0) << loose.str();
}

// The same file is checked twice and only the way it is named differs: given by path it passes
// without a word, found through the build list it gets a warning. Neither makes the command fail.
TEST_F(TiledLevelCheckRules, AStartHerePointLeftInAShippedLevelIsAWarning) {
    json map = SoundLevel();
    Objects(map).push_back(Object(9, "Try", "StartHere"));
    std::string path = Write("start-here.tmj", map);
    std::ostringstream alone;
    EXPECT_EQ(engine::RunLevelsCheck({path}, alone), 0);
    EXPECT_EQ(alone.str(), "1 levels checked, 0 problems\n");  // a map being play-tested

    engine::Project::Get().buildList = BuildListOf({path});
    std::ostringstream shipped;
    EXPECT_EQ(engine::RunLevelsCheck({}, shipped), 0);
    EXPECT_NE(shipped.str().find(
                  path + ": warning: object 'Try' (id 9): a StartHere point is still in a shipped level"),
              std::string::npos)
        << shipped.str();
}

// BuildListOf fills positions 4 and 5, so the two entries added by hand land at 6 and 7. Level 4
// belongs at 4 + 3 = 7 and is misplaced; the second Level 2 is reported as a repeat only, which
// keeps the total at 2.
TEST_F(TiledLevelCheckRules, LevelsOutOfTheirBuildPositionsAreRefused) {
    std::string good = Write("sound.tmj", SoundLevel());
    auto list = BuildListOf({good, good});
    list.push_back({"Level 4", "LevelCommon", good});  // at 6, where Level 3 belongs
    list.push_back({"Level 2", "LevelCommon", good});
    engine::Project::Get().buildList = list;
    std::ostringstream out;
    EXPECT_EQ(engine::RunLevelsCheck({}, out), 1);
    // Faults of the list itself are reported against project.json, as no single map is to blame.
    const std::string project = engine::Resources::ContentPath("project.json");
    EXPECT_NE(out.str().find(project + ": build list: 'Level 4' is at position 6, but level n belongs at "
                                       "position n + 3 (7)"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(project + ": build list: 'Level 2' is listed twice"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("4 levels checked, 2 problems"), std::string::npos) << out.str();

    // Three levels at 4, 5 and 6 fit the rule, and using one map for all of them is no fault.
    engine::Project::Get().buildList = BuildListOf({good, good, good});
    std::ostringstream clean;
    EXPECT_EQ(engine::RunLevelsCheck({}, clean), 0) << clean.str();
}

// Tiled 1.8 has no object classes: a property typed with one of the
// project's classes gives the object its class and its members.
TEST_F(TiledLevelCheckRules, TiledOneEightsClassPropertyPlacesTheTemplate) {
    json map = SoundLevel();
    // Clearing the object's own class leaves the class property as the only thing that names a
    // template. The new property list also drops the colour that SoundLevel had set.
    Objects(map)[2]["type"] = "";
    Objects(map)[2]["properties"] = json::array({{{"name", "Coin"},
                                                  {"type", "class"},
                                                  {"propertytype", "Coin"},
                                                  {"value", {{"SpriteView.sprite", "gem"}}}}});
    std::string path = Write("one-eight.tmj", map);
    // The same file goes through the checker and then the builder, so that the two cannot come to
    // differ on how this form is read.
    for (const auto& p : engine::CheckLevel(path)) ADD_FAILURE() << engine::FormatLevelProblem(p);

    engine::World world;
    engine::LoadReport report;
    ASSERT_TRUE(engine::BuildTiledLevel(world, path, report));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(report.errors.empty()) << report.errors.front();
    engine::SceneObject* coin = world.FindByName("Coin");
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(coin->Get<engine::SpriteView>(), nullptr);
    // The member inside the class property's value has reached the component of the built object.
    EXPECT_EQ(coin->Get<engine::SpriteView>()->sprite.name, "gem");
}

}  // namespace
