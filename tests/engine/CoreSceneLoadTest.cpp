/*
 * Tests loading whole scenes from JSON text and files, making copies of templates, and changing
 * scenes through the project's build list. Most checks read the result back through FieldOf, which
 * asks the registry for a field's JSON value, or through the journal, where probes and a world
 * module note their callbacks in order. The journal, the log, the templates and the Project are
 * shared by all tests, so the fixtures clear or set up what they need before each one and
 * CoreScenes puts the Project back afterwards. A World must exist before Instantiate or a scene
 * load is called, since neither is passed one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CoreProbe.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/scene/Scenes.h"

using namespace engine;
using coretest::CoreProbe;
using coretest::Journal;
using coretest::JournalOf;
using coretest::MakeProbe;
using coretest::Note;
using Lines = std::vector<std::string>;

// CoreFields and CorePart are registered in CoreRegistryTest.cpp.

namespace {

// Ends in a slash, so file names are simply appended. Reports quote the path as it was passed in,
// which is why the expected lines are built from this same string.
const std::string kDir = std::string(HILT_SOURCE_DIR) + "/tests/fixtures/core/";

// A file that cannot be opened gives an empty string, on which Json::parse throws, so a missing
// fixture fails the test instead of passing as empty data.
Json ReadJson(const std::string& file) {
    std::ifstream in(kDir + file);
    std::stringstream ss;
    ss << in.rdbuf();
    return Json::parse(ss.str());
}

// Reads a component's field through the registry, as the scene dump does.
Json FieldOf(SceneObject* o, const std::string& type, const std::string& field) {
    if (!o) return "<no object>";
    // The first component whose own type has exactly this name is used; a derived type does not
    // answer to the name of its base.
    for (auto& c : o->Components())
        if (c->Type() && c->Type()->name == type) {
            Json value;
            // The field has to be a registered one, since the lookup result is used directly.
            c->Type()->FindField(field)->get(*c, value);
            return value;
        }
    return "<no component>";
}

class CoreSceneLoad : public ::testing::Test {
protected:
    // Runs before each test, so entries in the journal and the log come from that test alone.
    // Tests that copy CoreTest/Enemy rely on the template added here.
    void SetUp() override {
        Journal().clear();
        Log::SetQuiet(true);
        Log::ClearRecent();
        Resources::AddTemplate("CoreTest/Enemy", ReadJson("enemy.template.json"));
    }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(CoreSceneLoad, BadEntriesFailAloneWithOneLineEach) {
    World w;
    LoadReport report;
    std::string file = kDir + "errors.scene.json";
    // True although errors are expected: faulty entries are reported and the rest of the file
    // still counts as loaded.
    EXPECT_TRUE(SceneLoader::LoadFile(w, file, report));
    // The order matters. The missing reference belongs to the same component as 'count', yet comes
    // after the line for Bad/Child, because references are resolved once the objects have been
    // built.
    const Lines expected = {
        file + ": object 'Bad': unknown component type 'NoSuchThing'",
        file + ": object 'Bad': component 'CoreFields', field 'count': expected an integer (got \"many\")",
        file + ": object 'Bad': component 'CoreFields', field 'nofield': unknown field",
        file + ": object 'Bad/Child': component 'CorePart', field 'size': expected a number (got [1])",
        file +
            ": object 'Bad': component 'CoreFields', field 'target': reference to missing object "
            "'Nowhere/Nobody'",
    };
    EXPECT_EQ(report.errors, expected);
    // Each went to the log as well.
    Lines logged = Log::Recent();
    for (const auto& e : expected) {
        bool found = false;
        // Searches inside each logged line rather than comparing it whole, so whatever the log
        // puts around the message does not matter.
        for (const auto& l : logged) found |= l.find(e) != std::string::npos;
        EXPECT_TRUE(found) << e;
    }
    // Everything else loaded.
    EXPECT_EQ(JournalOf("good1."), (Lines{"good1.OnCreate", "good1.OnEnabled"}));
    SceneObject* bad = w.FindByName("Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(FieldOf(bad, "CoreFields", "label"), "kept");
    // The refused "many" left the default of 7, while label, in the same component, was still
    // read.
    EXPECT_EQ(FieldOf(bad, "CoreFields", "count"), 7);
    EXPECT_NE(w.FindByPath("Bad/Child"), nullptr);
    EXPECT_EQ(FieldOf(w.FindByName("Good2"), "CoreFields", "target"), "Good1");
    EXPECT_EQ(FieldOf(w.FindByName("Good2"), "CoreFields", "count"), 4);
}

TEST_F(CoreSceneLoad, MalformedJsonNamesWhereItBreaks) {
    World w;
    LoadReport report;
    std::string file = kDir + "malformed.scene.json";
    EXPECT_FALSE(SceneLoader::LoadFile(w, file, report));
    ASSERT_EQ(report.errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(report.errors[0].rfind(file + ": malformed JSON", 0), 0u) << report.errors[0];
    EXPECT_NE(report.errors[0].find("line 3, column 19"), std::string::npos) << report.errors[0];
    // Broken text has to be refused as a whole, before any object is made from it.
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST_F(CoreSceneLoad, UnreadableOrWrongShapeFiles) {
    World w;
    LoadReport missing;
    EXPECT_FALSE(SceneLoader::LoadFile(w, kDir + "nope.scene.json", missing));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_NE(missing.errors[0].find("nope.scene.json: cannot open"), std::string::npos);

    struct Case {
        const char* json;
        const char* error;
    };
    // The cases go from the whole file down to single entries: its outer shape, the object list,
    // one object's properties, its components and its template.
    for (Case c :
         {Case{"[1, 2]", "a scene file must be a JSON object"},
          Case{R"({"objects": 3})", "'objects' must be a list"},
          Case{R"({"objects": [3]})", "an object description must be a JSON object"},
          Case{R"({"objects": [{"name": "A", "layer": 40}]})", "object 'A': 'layer' must be a layer name"},
          Case{R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer 'Nowhere'"},
          Case{R"({"objects": [{"name": "A", "position": "up"}]})", "object 'A': 'position': expected"},
          Case{R"({"objects": [{"name": "A", "components": [{"id": 1}]}]})", "needs a \"type\""},
          Case{R"({"objects": [{"name": "A", "template": "CoreTest/None"}]})",
               "no template named \"CoreTest/None\""}}) {
        // The world is shared by all the cases but the report is not, so each count starts from
        // zero.
        LoadReport report;
        SceneLoader::LoadJson(w, Json::parse(c.json), "shape.json", report);
        ASSERT_EQ(report.errors.size(), 1u) << c.json;
        EXPECT_NE(report.errors[0].find(c.error), std::string::npos) << report.errors[0];
        // JSON given as text has no path, so the name passed to LoadJson stands at the front of
        // the message.
        EXPECT_EQ(report.errors[0].rfind("shape.json: ", 0), 0u) << report.errors[0];
    }
}

TEST_F(CoreSceneLoad, ObjectFieldsAreRead) {
    World w;
    LoadReport report;
    // A layer may be given as a number: 3 is accepted here, whereas 40 is refused in the test
    // above.
    SceneLoader::LoadJson(w, Json::parse(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 3, "position": [1, 2], "rotation": 45, "scale": [2, 3],
         "children": [{"name": "B", "active": false}]}]})"),
                          "fields.json", report);
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    SceneObject* a = w.FindByName("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->tag, "Player");
    EXPECT_EQ(a->layer, 3);
    // Two numbers are enough for a position; z stays 0.
    EXPECT_EQ(a->localPosition, (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(a->RotationZ(), 45);
    // A scale of two numbers leaves z at 1, not 0, so the object is not flattened.
    EXPECT_EQ(a->localScale, (Vec3{2, 3, 1}));
    SceneObject* b = w.FindByPath("A/B");
    ASSERT_NE(b, nullptr);
    // Reads the object's own flag, so the state of its parent plays no part.
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->Path(), "A/B");
}

TEST_F(CoreSceneLoad, TemplatesMergeOverridesByTypeAndName) {
    World w;
    LoadReport report;
    SceneLoader::LoadFile(w, kDir + "templated.scene.json", report);
    EXPECT_TRUE(report.Ok()) << report.errors.front();

    SceneObject* boss = w.FindByName("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag, "Enemy");
    EXPECT_EQ(boss->localPosition, (Vec3{5, 0, 0}));
    // FieldOf stops at the first component of a type, so only this count would reveal an override
    // that had been added as a second CoreFields.
    EXPECT_EQ(boss->Components().size(), 2u);
    EXPECT_EQ(FieldOf(boss, "CoreFields", "count"), 9);
    EXPECT_EQ(FieldOf(boss, "CoreFields", "label"), "base");
    // The two copies hold separate lists: Boss has these two entries, and Enemy below has only its
    // Eye.
    EXPECT_EQ(FieldOf(boss, "CoreFields", "targets"), Json::parse(R"(["Boss/Weapon", "Boss/Body"])"));
    // A path through the template's own root name means this copy.
    EXPECT_EQ(FieldOf(boss, "CoreFields", "target"), "Boss/Weapon");
    EXPECT_EQ(FieldOf(boss, "CorePart", "size"), 2);

    // Order is checked as well as number, since the reads below go by position.
    ASSERT_EQ(boss->ChildCount(), 3u);
    EXPECT_EQ(boss->Child(0)->name, "Body");
    EXPECT_EQ(boss->Child(1)->name, "Weapon");
    EXPECT_EQ(boss->Child(2)->name, "Extra");
    SceneObject* body = boss->Child(0);
    EXPECT_EQ(body->localPosition, (Vec3{0, 1, 0}));
    EXPECT_EQ(FieldOf(body, "CorePart", "size"), 30);
    ASSERT_EQ(body->ChildCount(), 1u);
    SceneObject* eye = body->Child(0);
    EXPECT_FALSE(eye->ActiveSelf());
    EXPECT_EQ(FieldOf(eye, "CoreFields", "label"), "red");

    SceneObject* plain = w.FindByName("Enemy");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->localPosition, (Vec3{8, 0, 0}));
    EXPECT_EQ(FieldOf(plain, "CoreFields", "targets"), Json::parse(R"(["Enemy/Body/Eye"])"));
    EXPECT_EQ(FieldOf(plain, "CoreFields", "target"), "Enemy/Weapon");
    // Eye is "red" under Boss and "eye" here, so what was changed for one copy did not reach the
    // other.
    EXPECT_EQ(FieldOf(plain->Find("Body/Eye"), "CoreFields", "label"), "eye");

    SceneObject* wired = w.FindByName("Wired");
    EXPECT_EQ(FieldOf(wired, "CoreFields", "target"), "Boss/Body/Eye");
    // A component reference reads back as the path of the object that carries the component.
    EXPECT_EQ(FieldOf(wired, "CoreFields", "probe"), "Enemy/Weapon");
    // One weapon for each of the two copies; a higher count would mean that an override had
    // created a second one.
    EXPECT_EQ(JournalOf("weapon.OnCreate").size(), 2u);
}

TEST_F(CoreSceneLoad, ChildrenOfTheSameNameAreKeptApart) {
    World w;
    LoadReport report;
    SceneLoader::LoadJson(w, Json::parse(R"({"objects": [{"name": "Coins", "children": [
        {"name": "Coin", "position": [1, 0]}, {"name": "Coin", "position": [2, 0]},
        {"name": "Coin", "position": [3, 0]}]}]})"),
                          "coins.json", report);
    ASSERT_TRUE(report.Ok());
    SceneObject* coins = w.FindByName("Coins");
    ASSERT_EQ(coins->ChildCount(), 3u);
    // The third position proves that equal names did not make the later entries overwrite the
    // first.
    EXPECT_EQ(coins->Child(2)->localPosition.x, 3);

    // With a template, each named override takes the next child of that name.
    Resources::AddTemplate("CoreTest/Pair", Json::parse(R"({"name": "Pair", "children": [
        {"name": "Coin", "position": [1, 0]}, {"name": "Coin", "position": [2, 0]}]})"));
    SceneLoader::LoadJson(w, Json::parse(R"({"objects": [{"template": "CoreTest/Pair", "children": [
        {"name": "Coin", "tag": "First"}, {"name": "Coin", "tag": "Second"}, {"name": "Coin", "tag": "Third"}]}]})"),
                          "pair.json", report);
    ASSERT_TRUE(report.Ok());
    SceneObject* pair = w.FindByName("Pair");
    // The template has two coins and the scene names three. The first two overrides keep the
    // template's positions, x 1 and 2, and only change the tag; the third finds no coin left and
    // becomes a new child.
    ASSERT_EQ(pair->ChildCount(), 3u);
    EXPECT_EQ(pair->Child(0)->tag, "First");
    EXPECT_EQ(pair->Child(0)->localPosition.x, 1);
    EXPECT_EQ(pair->Child(1)->tag, "Second");
    EXPECT_EQ(pair->Child(1)->localPosition.x, 2);
    EXPECT_EQ(pair->Child(2)->tag, "Third");
}

TEST_F(CoreSceneLoad, ATemplateThatHoldsItselfStops) {
    // The only child is the template itself, so expanding it without a check would never end.
    Resources::AddTemplate("CoreTest/Loop",
                           Json::parse(R"({"name": "L", "children": [{"template": "CoreTest/Loop"}]})"));
    World w;
    LoadReport report;
    SceneLoader::LoadJson(w, Json::parse(R"({"objects": [{"template": "CoreTest/Loop"}]})"), "loop.json",
                          report);
    // Exactly one line: the loop is cut where it is noticed and not reported again at each level.
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("template 'CoreTest/Loop' contains itself"), std::string::npos);
}

TEST_F(CoreSceneLoad, InstantiateCopiesATemplateWhereAsked) {
    World w;
    SceneObject* parent = w.CreateObject("Parent");
    parent->localPosition = {10, 0, 0};
    // The position is meant in world space. The parent stands at x 10, so the copy needs a local x
    // of 2 to end at 12; taken as local, 12 would put it at 22.
    SceneObject* a = SceneLoader::Instantiate("CoreTest/Enemy", {12, 3, 0}, {0, 0, 30}, parent);
    SceneObject* b = SceneLoader::Instantiate("CoreTest/Enemy", {0, 0, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_NEAR(a->Position().x, 12, 1e-5);
    EXPECT_NEAR(a->Position().y, 3, 1e-5);
    EXPECT_FLOAT_EQ(a->RotationZ(), 30);
    // References inside each copy point into that copy.
    EXPECT_EQ(FieldOf(a, "CoreFields", "target"), "Parent/Enemy/Weapon");
    // The same template path resolves differently in each copy, here without the parent's name in
    // front because this copy has no parent.
    EXPECT_EQ(FieldOf(b, "CoreFields", "target"), "Enemy/Weapon");
    // An unknown template gives null, so callers can test the result.
    EXPECT_EQ(SceneLoader::Instantiate("CoreTest/None", {}), nullptr);
}

// Scene loads through a build list of the fixture scenes.
class SceneModule : public WorldModule {
public:
    // Notes go into the same journal as the probes' callbacks, which lets a test check where
    // unloading and loading fall between them.
    void OnSceneUnloading() override { Note("unloading"); }
    void OnSceneLoaded() override { Note("loaded"); }
};

class CoreScenes : public CoreSceneLoad {
protected:
    void SetUp() override {
        CoreSceneLoad::SetUp();
        // Taken before the ASSERT below: when that fails, GoogleTest skips the test body but still
        // calls TearDown, which writes this copy back.
        saved_ = Project::Get();
        LoadReport report;
        // The raw string is broken off twice to insert the fixture directory. The order of entries
        // sets the scene numbers: First is 0 and Second is 1.
        ASSERT_TRUE(Project::Get().LoadJson(R"({"buildList": [
            {"name": "First", "scene": ")" + kDir +
                                                R"(first.scene.json"},
            {"name": "Second", "scene": ")" + kDir +
                                                R"(second.scene.json"}]})",
                                            "project.json", report));
    }
    void TearDown() override {
        // Undoes every change to the shared Project, including entries that a test adds to the
        // build list itself.
        Project::Get() = saved_;
        CoreSceneLoad::TearDown();
    }
    Project saved_;
};

TEST_F(CoreScenes, LoadKeepsPersistentObjects) {
    World w;
    w.AddModule(std::make_unique<SceneModule>());
    ASSERT_TRUE(Scenes::Get().LoadNow("First"));
    EXPECT_EQ(Scenes::Get().ActiveName(), "First");
    EXPECT_EQ(Scenes::Get().ActiveIndex(), 0);
    SceneObject* manager = w.FindByName("Manager");
    ASSERT_NE(manager, nullptr);
    w.KeepAcrossLoads(manager);
    // Made after its parent was kept, yet it survives both loads below.
    SceneObject* kid = w.CreateObject("Kid", manager);
    // A Ref turns false once its object is gone, which is checked after the load; a plain pointer
    // would be left dangling.
    Ref<SceneObject> thing1 = w.FindByName("Thing1");
    auto* managerProbe = manager->Get<CoreProbe>();
    // Both times equal the frame step used below, so each frame is expected to bring one Tick.
    managerProbe->CallRepeating(&CoreProbe::Tick, 0.02f, 0.02f);
    // Something made while the old scene goes away goes with it.
    thing1->Get<CoreProbe>()->onDestroyed = [&w](CoreProbe&) { w.CreateObject("MadeOnTheWayOut"); };
    // Gets the first frame over with, so that OnStart of the first scene's objects stays out of
    // the journal compared below.
    w.Frame(0.02f);

    Journal().clear();
    ASSERT_TRUE(Scenes::Get().Load("Second"));
    // Load only records the request. The old scene runs one more whole frame, as the journal
    // shows, before it is replaced.
    EXPECT_TRUE(Scenes::Get().LoadPending());
    w.Frame(0.02f);  // loads at the end of this frame
    // The manager has no OnDisabled or OnCreate here: a kept object is left alone, not taken down
    // and made again. The old scene is gone before the first object of the new one is created.
    EXPECT_EQ(Journal(), (Lines{"manager.OnPhysicsStep", "thing1.OnPhysicsStep", "manager.OnFrame",
                                "thing1.OnFrame", "manager.Tick", "unloading", "thing1.OnDisabled",
                                "thing1.OnDestroyed", "thing2.OnCreate", "thing2.OnEnabled", "loaded"}));
    EXPECT_EQ(Scenes::Get().ActiveName(), "Second");
    EXPECT_EQ(Scenes::Get().ActiveIndex(), 1);
    EXPECT_FALSE(thing1);
    EXPECT_EQ(w.FindByName("MadeOnTheWayOut"), nullptr);
    EXPECT_EQ(w.FindByName("Manager"), manager);
    EXPECT_EQ(w.FindByPath("Manager/Kid"), kid);
    EXPECT_NE(w.FindByName("Thing2"), nullptr);

    Journal().clear();
    w.Frame(0.02f);
    EXPECT_EQ(JournalOf("manager.Tick").size(), 1u);  // its calls go on
    // The new object was created at the end of the previous frame, so its OnStart falls in this
    // one.
    EXPECT_EQ(JournalOf("thing2.OnStart").size(), 1u);

    // Loading again by position; the persistent objects are still kept, the kid with them.
    ASSERT_TRUE(Scenes::Get().Load(0));
    w.Frame(0.02f);
    EXPECT_EQ(Scenes::Get().ActiveName(), "First");
    EXPECT_EQ(w.FindByPath("Manager/Kid"), kid);
    EXPECT_EQ(w.FindByName("Thing2"), nullptr);
    // Two kept and two new make four. The first scene's own Manager is created again beside the
    // kept one, as loading does not look for an object already there.
    EXPECT_EQ(w.FindAllByTag("Untagged").size(), 4u);  // Manager, Kid and the fresh copies of the first scene
}

TEST_F(CoreScenes, ObjectMovedIntoTheSceneGoesWithIt) {
    World w;
    ASSERT_TRUE(Scenes::Get().LoadNow("First"));
    SceneObject* keeper = w.CreateObject("Keeper");
    w.KeepAcrossLoads(keeper);
    // Starts under a kept object but moves into the scene, so it must go. Freed below takes the
    // opposite way and must stay: the new parent decides.
    SceneObject* moved = w.CreateObject("Moved", keeper);
    moved->SetParent(w.FindByName("Thing1"));
    SceneObject* freed = w.CreateObject("Freed", w.FindByName("Thing1"));
    freed->SetParent(keeper);
    // A child made under a kept object is kept, even once it is taken out.
    w.CreateObject("Orphan", keeper)->SetParent(nullptr);
    // LoadNow replaces the scene within the call, so no frame is needed before the checks.
    ASSERT_TRUE(Scenes::Get().LoadNow("Second"));
    EXPECT_EQ(w.FindByName("Moved"), nullptr);
    EXPECT_NE(w.FindByPath("Keeper/Freed"), nullptr);
    EXPECT_NE(w.FindByName("Orphan"), nullptr);
}

TEST_F(CoreScenes, UnknownScenesAreRefused) {
    World w;
    EXPECT_FALSE(Scenes::Get().Load("Third"));
    // With two entries the valid numbers are 0 and 1, so this is the first one past the end.
    EXPECT_FALSE(Scenes::Get().Load(2));
    EXPECT_FALSE(Scenes::Get().Load(-1));
    // A refused request leaves nothing waiting for the end of the frame.
    EXPECT_FALSE(Scenes::Get().LoadPending());
    LoadReport report;
    EXPECT_FALSE(Scenes::Get().LoadNow("Third", &report));
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("'Third'"), std::string::npos);
    // A scene file given by path loads without a build list entry.
    EXPECT_TRUE(Scenes::Get().LoadNow(kDir + "second.scene.json"));
    // A scene outside the build list has no position in it, which is shown as -1.
    EXPECT_EQ(Scenes::Get().ActiveIndex(), -1);
    EXPECT_NE(w.FindByName("Thing2"), nullptr);
}

}  // namespace

TEST_F(CoreScenes, AListedSceneWithoutItsFileSaysItIsNotBuiltYet) {
    World w;
    SceneEntry unbuilt;
    unbuilt.name = "Unbuilt";
    unbuilt.scene = "NoSuchSceneFile";
    // Changes the shared Project; the fixture's TearDown takes the entry out again.
    Project::Get().buildList.push_back(unbuilt);
    LoadReport report;
    EXPECT_FALSE(Scenes::Get().LoadNow("Unbuilt", &report));
    ASSERT_EQ(report.errors.size(), 1u);
    // The message differs from that of an unknown name: the entry was found, and what is lacking
    // is the file it points to.
    EXPECT_NE(report.errors[0].find("scene 'Unbuilt' is in the build list but not built yet"),
              std::string::npos)
        << report.errors[0];
}
