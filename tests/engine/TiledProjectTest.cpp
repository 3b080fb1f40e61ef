// The Tiled project's classes: read from the registry on copies of the
// templates, and every member, set to its default, accepted by the builder.
#include <gtest/gtest.h>

#include <fstream>

#include "TiledLevelSupport.h"
#include "engine/tiled/LevelCheck.h"
#include "engine/tiled/TiledProject.h"

using nlohmann::json;

namespace {

// Adds nothing of its own; the name only groups these tests under the shared level content.
class TiledProject : public leveltest::LevelContentTest {};

// Gives a pointer into c.members, or nullptr when no member has that name. It holds only as long
// as c lives and its members are not refilled.
const engine::TiledClassMember* Member(const engine::TiledClass& c, const std::string& name) {
    for (const auto& m : c.members)
        if (m.name == name) return &m;
    return nullptr;
}

// Describes three templates and compares chosen members by name, type and value. The list of
// placeable templates is compared whole and in order, so adding a template to the test content
// means changing it here.
TEST_F(TiledProject, MembersAreTheRootComponentsFieldsTypedAndValuedAsPlaced) {
    EXPECT_EQ(engine::PlaceableTemplates(),
              (std::vector<std::string>{"Coin", "Door", "KillZone", "Player", "VictoryPoint"}));
    engine::TiledClass coin, player, door;
    std::string error;
    ASSERT_TRUE(engine::DescribeTemplateClass("Coin", coin, error)) << error;
    ASSERT_TRUE(engine::DescribeTemplateClass("Player", player, error)) << error;
    ASSERT_TRUE(engine::DescribeTemplateClass("Door", door, error)) << error;
    // The class is held by reference, so the three descriptions must outlive the table and be
    // filled before it is used.
    struct Expect {
        const engine::TiledClass& cls;
        const char* name;
        const char* type;
        json value;
    };
    const Expect expected[] = {
        {coin, "SpriteView.sprite", "string", "coin_0"},   // set by the template
        {coin, "SpriteView.color", "color", "#ffffffff"},  // the field's own default
        {coin, "BoxCollider.size", "string", "0.5, 0.5"},  // vectors as the text the builder reads
        {coin, "BoxCollider.isTrigger", "bool", true},    {player, "TiledLevelProbe.label", "string", "hero"},
        {player, "TiledLevelProbe.value", "int", 0},      {player, "TiledLevelProbe.speed", "float", 0},
        {player, "TiledLevelProbe.target", "object", 0},  // another object of the map, none yet
    };
    for (const auto& e : expected) {
        const auto* m = Member(e.cls, e.name);
        ASSERT_NE(m, nullptr) << e.name;
        EXPECT_EQ(m->type, e.type) << e.name;
        EXPECT_EQ(m->value, e.value) << e.name;
    }
    EXPECT_EQ(Member(door, "SpriteView.sprite"), nullptr);  // on a child: no property reaches it
    // Passes coin again as the output, which is fine at this point because no pointer into its
    // members is used any more.
    EXPECT_EQ(engine::DescribeTemplateClass("Nothing", coin, error), false);
    EXPECT_EQ(error, "no template named 'Nothing'");
}

// Describes each placeable template, writes them as one project file and parses that text again,
// so the JSON is checked as a reader would see it.
TEST_F(TiledProject, ProjectFileListsEveryClassForObjects) {
    std::vector<engine::TiledClass> classes;
    for (const auto& name : engine::PlaceableTemplates()) {
        engine::TiledClass c;
        std::string error;
        ASSERT_TRUE(engine::DescribeTemplateClass(name, c, error)) << error;
        classes.push_back(c);
    }
    json project = json::parse(engine::WriteTiledProject(classes));
    EXPECT_EQ(project["folders"], json::array({"."}));
    const json& types = project["propertyTypes"];
    // The templates' classes, then the play-test start point's.
    ASSERT_EQ(types.size(), classes.size() + 1);
    EXPECT_EQ(types.back()["name"], "StartHere");
    EXPECT_TRUE(types.back()["members"].empty());
    for (size_t i = 0; i < classes.size(); ++i) {
        // Ids count from 1 in the order the classes were given: the first class gets 1, the second
        // 2.
        EXPECT_EQ(types[i]["id"], i + 1);
        EXPECT_EQ(types[i]["name"], classes[i].name);
        EXPECT_EQ(types[i]["type"], "class");
        EXPECT_EQ(types[i]["useAs"], json::array({"object"}));
        EXPECT_EQ(types[i]["members"].size(), classes[i].members.size());
    }
}

// What Tiled writes when a designer changes every member: each property
// must set its field without a complaint.
TEST_F(TiledProject, EveryMemberAtItsDefaultChecksClean) {
    // Members are copied over with the type and value they were described with, so a type the
    // checker reads differently from how it was described shows up as a problem.
    json objects = json::array();
    int id = 0;
    for (const auto& name : engine::PlaceableTemplates()) {
        engine::TiledClass c;
        std::string error;
        ASSERT_TRUE(engine::DescribeTemplateClass(name, c, error)) << error;
        json props = json::array();
        for (const auto& m : c.members)
            props.push_back({{"name", m.name}, {"type", m.type}, {"value", m.value}});
        // Ids start at 1; 0 stands for no object in a reference, as the default of
        // TiledLevelProbe.target shows.
        ++id;
        objects.push_back({{"id", id},
                           {"name", name},
                           {"type", name},
                           {"x", 16 * id},
                           {"y", 16},
                           {"point", true},
                           {"properties", props}});
    }
    // The placeable templates include one Player and one VictoryPoint, so the map meets the rules
    // for a start and a goal. Five objects reach from x 16 to 80, inside the 128 pixels of its
    // width.
    json map = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 8},
        {"height", 2},
        {"tilewidth", 16},
        {"tileheight", 16},
        {"tilesets", json::array()},
        {"layers", {{{"id", 1}, {"name", "Objects"}, {"type", "objectgroup"}, {"objects", objects}}}}};
    std::string path = TempPath("every-member.tmj");
    std::ofstream(path) << map.dump(1);
    // A loop instead of a plain emptiness check, so that each rejected member is named in the
    // failure.
    for (const auto& p : engine::CheckLevel(path)) ADD_FAILURE() << engine::FormatLevelProblem(p);
}

}  // namespace
