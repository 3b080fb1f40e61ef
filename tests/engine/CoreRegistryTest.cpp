/*
 * Tests the component type registry and the JSON that is read and written through it. Three
 * component types are registered at namespace scope, then exercised by a table of field cases and
 * by single tests for lookup, bindings, dumps and refused registrations. Each field case takes the
 * same path: SetField reads one JSON value into a new component, RunDeferred finishes what was put
 * off, and only then are the report and the field examined. Tests that register clashing or
 * incomplete types use a Registry of their own or a child process, so the shared registry keeps
 * its contents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "CoreProbe.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"

using namespace engine;
using coretest::CoreProbe;

namespace coretest {

// The values 0 and 1 are repeated by hand in the HILT_ENUM table below, so an enumerator added or
// moved here must be changed there too.
enum class CoreKind { Sword, Star };

// Holds the members that the field table writes to. Several start from something other than zero,
// so a test can tell a refused value, which leaves the default, from one that was read as zero.
class CoreFields : public Behaviour {
public:
    bool flag = false;
    int count = 7;
    // An 8-bit field has range limits of its own: 255 is accepted, while 300, which would fit in
    // count, is refused.
    uint8_t small = 0;
    float speed = 0;
    std::string label = "default";
    Vec2 v2{9, 9};
    Vec3 v3{9, 9, 9};
    Color color;
    SpriteName sprite;
    TemplateRef tpl;
    Ref<SceneObject> target;
    // Needs more than an existing object: 'Plain' is accepted as an entry of targets, but here it
    // is reported for having no component of the referenced type.
    Ref<CoreProbe> probe;
    std::vector<int> numbers;
    std::vector<Ref<SceneObject>> targets;
    CoreKind kind = CoreKind::Sword;
    OpBinding onClick;

    // Not registered, so JSON never reaches it. The operations below append to it, which lets a
    // test see which ones ran and in what order.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    // The argument becomes part of the entry: Add(4) leaves "Add 4", so a lost or altered argument
    // shows up in the comparison.
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Say(std::string s) { calls.push_back("Say " + s); }
};

// Adds a single field, so any other field or operation found on it by name has come through its
// base type.
class CoreFieldsPlus : public CoreFields {
public:
    float extra = 0;
};

class CorePart : public Component {
public:
    float size = 1;
};

}  // namespace coretest

using namespace coretest;

// A qualified type name registers under its class name.
HILT_REGISTER(coretest::CoreFields, engine::Behaviour) {
    // The names listed here are the keys used in scene files, so renaming a member also means
    // changing the JSON that mentions it. An operation's parameter type decides which argument
    // suits it: Add expects an int, Hit expects none.
    t.HILT_FIELD(flag)
        .HILT_FIELD(count)
        .HILT_FIELD(small)
        .HILT_FIELD(speed)
        .HILT_FIELD(label)
        .HILT_FIELD(v2)
        .HILT_FIELD(v3)
        .HILT_FIELD(color)
        .HILT_FIELD(sprite)
        .HILT_FIELD(tpl)
        .HILT_FIELD(target)
        .HILT_FIELD(probe)
        .HILT_FIELD(numbers)
        .HILT_FIELD(targets)
        .HILT_ENUM(kind, {{"Sword", 0}, {"Star", 1}})
        .HILT_FIELD(onClick)
        .HILT_OP(Hit)
        .HILT_OP(Add)
        .HILT_OP(Say);
}
HILT_REGISTER(CoreFieldsPlus, CoreFields) {
    // Only the new field is listed. The base given to HILT_REGISTER is what makes count, enabled
    // and Add reachable from this type.
    t.HILT_FIELD(extra);
}
HILT_REGISTER(CorePart, Component) {
    t.HILT_FIELD(size);
}

namespace {

struct FieldCase {
    const char* name;
    const char* field;
    const char* value;  // JSON
    const char* error;  // empty: accepted; else a part of the one error line
    // Runs for refused values too, where it shows that the old value stayed. A case with nullptr
    // gets an empty function and is judged by its error line alone.
    std::function<void(const CoreFields&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class CoreRegistryField : public ::testing::TestWithParam<FieldCase> {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        // The Template case refers to this name. CoreTest/Missing has no entry here, which is what
        // the TemplateMissing case relies on.
        Resources::AddTemplate("CoreTest/Exists", Json::parse(R"({"name": "T"})"));
    }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_P(CoreRegistryField, SetsOrReports) {
    const FieldCase& c = GetParam();
    World w;
    // The reference cases aim at these objects: 'Other' carries a probe, 'Plain' is given no
    // component, and 'Holder' owns the fields and is what "." resolves to.
    MakeProbe(w, "Other");
    w.CreateObject("Plain");
    SceneObject* holder = w.CreateObject("Holder");
    auto* f = holder->Add<CoreFields>();
    LoadReport report;
    LoadContext ctx(w, "fields.json", report);
    // SetField receives a component and no path, so the context has to be told which object is
    // being read; the error line must quote it.
    ctx.SetObjectPath("Holder");
    bool ok = SceneLoader::SetField(*f, c.field, Json::parse(c.value), ctx);
    // Has to run before the report is read. Errors from work that was left to the context would
    // otherwise be missing from the count below.
    ctx.RunDeferred();
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(ok);
        // The streamed message is evaluated only when the check fails, so a passing case does not
        // call front() on an empty list.
        EXPECT_TRUE(report.Ok()) << report.errors.front();
    } else {
        // An ASSERT leaves the test at once, which protects the read of errors[0] and also skips
        // the field check at the end.
        ASSERT_EQ(report.errors.size(), 1u);
        const std::string& line = report.errors[0];
        for (const std::string& part : {std::string("fields.json"), std::string("'Holder'"),
                                        std::string(c.field), std::string(c.error)})
            EXPECT_NE(line.find(part), std::string::npos) << "'" << part << "' not in: " << line;
    }
    if (c.check) c.check(*f);
}

// Whole numbers may be written as floats, so 5.0 gives 5, while 5.5 is refused and count stays 7.
// Range is judged by the field's type: 5000000000 is beyond a 32-bit int, and 300 and -1 lie
// outside uint8_t. The lambdas are generic and take their parameter type from the std::function
// they are stored in.
const FieldCase kFieldCases[] = {
    {"Bool", "flag", "true", "", [](auto& f) { EXPECT_TRUE(f.flag); }},
    {"BoolFromNumber", "flag", "1", "", [](auto& f) { EXPECT_TRUE(f.flag); }},
    {"BoolFromText", "flag", "\"yes\"", "expected true or false", [](auto& f) { EXPECT_FALSE(f.flag); }},
    {"Int", "count", "-3", "", [](auto& f) { EXPECT_EQ(f.count, -3); }},
    {"IntFromWholeFloat", "count", "5.0", "", [](auto& f) { EXPECT_EQ(f.count, 5); }},
    {"IntFromFraction", "count", "5.5", "expected an integer", [](auto& f) { EXPECT_EQ(f.count, 7); }},
    {"IntFromText", "count", "\"5\"", "expected an integer (got \"5\")", nullptr},
    {"IntTooLarge", "count", "5000000000", "out of range", [](auto& f) { EXPECT_EQ(f.count, 7); }},
    {"IntHugeFloat", "count", "1e300", "out of range", [](auto& f) { EXPECT_EQ(f.count, 7); }},
    {"ByteTooLarge", "small", "300", "out of range", [](auto& f) { EXPECT_EQ(f.small, 0); }},
    {"ByteNegative", "small", "-1", "out of range", [](auto& f) { EXPECT_EQ(f.small, 0); }},
    {"ByteTop", "small", "255", "", [](auto& f) { EXPECT_EQ(f.small, 255); }},
    {"IntNotANumber", "count", "\"NaN\"", "expected an integer", nullptr},
    {"Float", "speed", "2.5", "", [](auto& f) { EXPECT_FLOAT_EQ(f.speed, 2.5f); }},
    {"FloatFromInt", "speed", "2", "", [](auto& f) { EXPECT_FLOAT_EQ(f.speed, 2); }},
    {"FloatFromText", "speed", "\"fast\"", "expected a number", nullptr},
    {"String", "label", "\"hi\"", "", [](auto& f) { EXPECT_EQ(f.label, "hi"); }},
    {"StringNull", "label", "null", "", [](auto& f) { EXPECT_EQ(f.label, ""); }},
    {"StringFromNumber", "label", "3", "expected a string", [](auto& f) { EXPECT_EQ(f.label, "default"); }},
    {"Vec2", "v2", "[1, 2]", "",
     [](auto& f) {
         EXPECT_EQ(f.v2, (Vec2{1, 2}));
     }},
    {"Vec2ByName", "v2", R"({"x": 1})", "",
     [](auto& f) {
         // The object form sets only the parts it names: x becomes 1 and y keeps its 9.
         EXPECT_EQ(f.v2, (Vec2{1, 9}));
     }},
    {"Vec2TooShort", "v2", "[1]", "expected a list of 2 numbers",
     [](auto& f) {
         EXPECT_EQ(f.v2, (Vec2{9, 9}));
     }},
    {"Vec2NotNumbers", "v2", R"(["a", 1])", "expected numbers",
     [](auto& f) {
         // The second item was a good number, yet neither part changed: a vector is not left half
         // written.
         EXPECT_EQ(f.v2, (Vec2{9, 9}));
     }},
    {"Vec3KeepsZ", "v3", "[1, 2]", "",
     [](auto& f) {
         // A Vec3 accepts two numbers and then leaves z alone, unlike a Vec2, which refuses a list
         // that is one short.
         EXPECT_EQ(f.v3, (Vec3{1, 2, 9}));
     }},
    {"ColorList", "color", "[0.5, 0.25, 0]", "",
     [](auto& f) {
         EXPECT_EQ(f.color, (Color{0.5f, 0.25f, 0, 1}));
     }},
    {"ColorHex", "color", "\"#ff0000\"", "",
     [](auto& f) {
         EXPECT_EQ(f.color, (Color{1, 0, 0, 1}));
     }},
    {"ColorTiledHex", "color", "\"#00ff0000\"", "",
     [](auto& f) {
         // Eight digits are read alpha first: 00 is alpha 0, ff is red 1, and the last two pairs
         // are green and blue 0. With six digits, as in the case above, alpha is 1.
         EXPECT_EQ(f.color, (Color{1, 0, 0, 0}));
     }},
    {"ColorBadHex", "color", "\"#12345\"", "expected a colour", nullptr},
    {"Sprite", "sprite", "\"coin_0\"", "", [](auto& f) { EXPECT_EQ(f.sprite.name, "coin_0"); }},
    {"Template", "tpl", "\"CoreTest/Exists\"", "", [](auto& f) { EXPECT_TRUE(f.tpl); }},
    {"TemplateMissing", "tpl", "\"CoreTest/Missing\"", "no template named 'CoreTest/Missing'", nullptr},
    {"ObjectRef", "target", "\"Other\"", "", [](auto& f) { EXPECT_EQ(f.target->name, "Other"); }},
    {"ObjectRefRelative", "target", "\".\"", "", [](auto& f) { EXPECT_EQ(f.target->name, "Holder"); }},
    {"ObjectRefMissing", "target", "\"Nobody\"", "reference to missing object 'Nobody'",
     [](auto& f) { EXPECT_FALSE(f.target); }},
    {"ComponentRef", "probe", "\"Other\"", "", [](auto& f) { EXPECT_EQ(f.probe->id, "Other"); }},
    {"ComponentRefWrongObject", "probe", "\"Plain\"", "no component of the referenced type", nullptr},
    {"IntList", "numbers", "[1, 2, 3]", "",
     [](auto& f) {
         EXPECT_EQ(f.numbers, (std::vector<int>{1, 2, 3}));
     }},
    {"IntListBadItem", "numbers", R"([1, "x"])", "item 1: expected an integer", nullptr},
    {"RefList", "targets", R"(["Plain", "Other"])", "",
     [](auto& f) {
         // The two reads below index the list, so a wrong size has to end the check here.
         ASSERT_EQ(f.targets.size(), 2u);
         EXPECT_EQ(f.targets[0]->name, "Plain");
         EXPECT_EQ(f.targets[1]->name, "Other");
     }},
    {"EnumByName", "kind", "\"Star\"", "", [](auto& f) { EXPECT_EQ(f.kind, CoreKind::Star); }},
    {"EnumByValue", "kind", "1", "", [](auto& f) { EXPECT_EQ(f.kind, CoreKind::Star); }},
    {"EnumUnknown", "kind", "\"Knife\"", "expected one of Sword Star", nullptr},
    {"Inherited", "enabled", "false", "", [](auto& f) { EXPECT_FALSE(f.Enabled()); }},
    {"UnknownField", "nope", "1", "unknown field", nullptr},
    {"BindingNoObject", "onClick", R"({"target": "Nobody", "op": "Hit"})", "no object 'Nobody'", nullptr},
    {"BindingNoOp", "onClick", R"({"target": ".", "op": "Fly"})", "no operation 'Fly'", nullptr},
    {"BindingBadType", "onClick", R"({"target": ".", "component": "Nope", "op": "Hit"})",
     "unknown component type 'Nope'", nullptr},
    {"BindingShape", "onClick", R"("Hit")", "a binding needs", nullptr},
    {"BindingBadArgument", "onClick", R"({"target": ".", "op": "Add", "arg": "x"})",
     "argument \"x\" does not suit 'Add' (expects int)", nullptr},
    {"BindingArgumentForNone", "onClick", R"({"target": ".", "op": "Hit", "arg": 2})",
     "does not suit 'Hit' (expects no argument)", nullptr},
    {"Binding", "onClick", R"({"target": ".", "component": "CoreFields", "op": "Add", "arg": 2})", "",
     [](auto& f) {
         // The target "." is the object that holds f, so the call changes f itself even though the
         // check only has a const reference to it.
         f.onClick.Invoke();
         EXPECT_EQ(f.calls, std::vector<std::string>{"Add 2"});
     }},
};

// The case name becomes part of the test name. GoogleTest requires it to be unique in the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CoreRegistryField, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CoreRegistry : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(CoreRegistry, TypesKnowTheirBasesFieldsAndOperations) {
    const TypeInfo* plus = Registry::Get().Find("CoreFieldsPlus");
    const TypeInfo* fields = Registry::Get().Find("CoreFields");
    ASSERT_NE(plus, nullptr);
    ASSERT_NE(fields, nullptr);
    // Lookup goes by the bare class name; the qualified spelling used at registration is no key.
    EXPECT_EQ(Registry::Get().Find("coretest::CoreFields"), nullptr);
    EXPECT_TRUE(plus->IsA(fields));
    EXPECT_TRUE(plus->IsA(Registry::Get().Find("Behaviour")));
    // IsA follows bases upwards only: the derived type counts as its base, but not the other way
    // round.
    EXPECT_FALSE(fields->IsA(plus));
    EXPECT_NE(plus->FindField("count"), nullptr);
    EXPECT_NE(plus->FindField("enabled"), nullptr);
    // Fields are inherited downwards only, so the base does not see what CoreFieldsPlus added.
    EXPECT_EQ(fields->FindField("extra"), nullptr);
    EXPECT_NE(plus->FindOp("Add"), nullptr);
    EXPECT_EQ(plus->FindOp("Add")->argKind, "int");
    EXPECT_EQ(Registry::Get().Find("NoSuchType"), nullptr);

    World w;
    auto* made = w.CreateObject("X")->Add<CoreFieldsPlus>();
    // Compares addresses: a component made by the world points at the very TypeInfo that the
    // registry returns.
    EXPECT_EQ(made->Type(), plus);
    EXPECT_TRUE(plus->create != nullptr);
    EXPECT_NE(dynamic_cast<CoreFieldsPlus*>(plus->create().get()), nullptr);
}

TEST_F(CoreRegistry, BindingsCallTheOperationWithItsArgument) {
    World w;
    LoadReport report;
    // Button's binding names an object that comes later in the list. It asks for CoreFields and is
    // satisfied by the derived CoreFieldsPlus. Bare's binding names no component, and Hit is still
    // found although CorePart, which has no such operation, comes first on Target.
    SceneLoader::LoadJson(w, Json::parse(R"({"objects": [
        {"name": "Button", "components": [{"type": "CoreFields",
            "onClick": {"target": "Target", "component": "CoreFields", "op": "Add", "arg": 4}}]},
        {"name": "Target", "components": [{"type": "CorePart"}, {"type": "CoreFieldsPlus",
            "onClick": {"target": ".", "op": "Say", "arg": "hi"}}]},
        {"name": "Bare", "components": [{"type": "CoreFields",
            "onClick": {"target": "Target", "op": "Hit"}}]}]})"),
                          "ui.json", report);
    EXPECT_TRUE(report.Ok()) << report.errors.front();
    auto* button = w.FindByName("Button")->Get<CoreFields>();
    auto* target = w.FindByName("Target")->Get<CoreFieldsPlus>();
    // All three calls end in the list of the same component, so their order here is the order
    // expected below.
    button->onClick.Invoke();
    target->onClick.Invoke();
    w.FindByName("Bare")->Get<CoreFields>()->onClick.Invoke();
    EXPECT_EQ(target->calls, (std::vector<std::string>{"Add 4", "Say hi", "Hit"}));
    // A binding whose target is gone does nothing.
    w.Destroy(w.FindByName("Target"));
    w.Frame(0.02f);
    // Nothing is checked afterwards; the test passes if this call returns normally.
    button->onClick.Invoke();
}

TEST_F(CoreRegistry, DumpWritesEveryRegisteredField) {
    World w;
    SceneObject* o = w.CreateObject("Holder");
    o->tag = "Player";
    o->localPosition = {1, 2, 0};
    auto* f = o->Add<CoreFields>();
    f->count = 3;
    f->target = o;
    f->SetEnabled(false);
    w.CreateObject("Kid", o)->Add<CorePart>()->size = 4;
    Json d = SceneLoader::Dump(*o);
    EXPECT_EQ(d["tag"], "Player");
    EXPECT_EQ(d["position"], Json::parse("[1, 2, 0]"));
    // Kid's component must not be counted here, since children are dumped under their own key.
    ASSERT_EQ(d["components"].size(), 1u);
    const Json& c = d["components"][0];
    EXPECT_EQ(c["type"], "CoreFields");
    EXPECT_EQ(c["count"], 3);
    // A reference is written as the path of its object, the form that loading accepts.
    EXPECT_EQ(c["target"], "Holder");
    EXPECT_EQ(c["enabled"], false);
    // An enum is written as its number, not its name; the EnumByValue case shows that loading
    // takes that form as well.
    EXPECT_EQ(c["kind"], 0);
    EXPECT_EQ(d["children"][0]["components"][0]["size"], 4);
}

}  // namespace

namespace otherprobe {
// Shares only its bare name with coretest::CorePart, so its type_index differs. It sits in a named
// namespace because the messages below quote the qualified name, which an unnamed one would alter.
class CorePart : public engine::Component {};
}  // namespace otherprobe

TEST_F(CoreRegistry, ASecondTypeUnderATakenNameIsRefusedNamingBoth) {
    struct Case {
        const char* name;
        std::type_index id;
        const char* expected;
    };
    // Covers both ways to clash with the entry added below: another type under the same name, and
    // the same type under another name.
    const Case cases[] = {
        {"CorePart", typeid(otherprobe::CorePart),
         "'CorePart' is registered twice: by coretest::CorePart and by otherprobe::CorePart"},
        {"Renamed", typeid(coretest::CorePart),
         "coretest::CorePart is registered twice: as 'CorePart' and as 'Renamed'"},
    };
    Registry local;
    std::string error;
    ASSERT_NE(local.Add("CorePart", typeid(coretest::CorePart), typeid(Component), error), nullptr);
    for (const Case& c : cases) {
        // Without this, text left by the previous case could satisfy the search below.
        error.clear();
        EXPECT_EQ(local.Add(c.name, c.id, typeid(Component), error), nullptr) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The first registration is untouched.
    EXPECT_EQ(local.Find("CorePart")->cppName, "coretest::CorePart");
    EXPECT_EQ(local.Find("Renamed"), nullptr);
}

TEST_F(CoreRegistry, ADuplicateRegistrationStopsTheProgramWithItsMessage) {
    // The lambda keeps the commas of the template arguments out of EXPECT_EXIT, where the
    // preprocessor would take them for separate macro arguments.
    auto duplicate = [] {
        engine::RegisterType<otherprobe::CorePart, Component>("otherprobe::CorePart",
                                                              [](TypeBuilder<otherprobe::CorePart>&) {});
    };
    // The statement runs in a child process, so the exit does not end the test run. The text is
    // matched against that process's stderr and has to appear there although SetUp made the log
    // quiet.
    EXPECT_EXIT(duplicate(), ::testing::ExitedWithCode(1),
                "component type name 'CorePart' is registered twice: by coretest::CorePart and by "
                "otherprobe::CorePart");
}

TEST_F(CoreRegistry, ABaseThatIsNotRegisteredIsAProblemNotASilentLoss) {
    Registry local;
    std::string error;
    // A base of void marks a root, which is why Component adds no entry to the problems below.
    local.Add("Component", typeid(Component), typeid(void), error);
    // CoreFields is deliberately absent from this local registry, although the shared one has it.
    local.Add("CoreFieldsPlus", typeid(CoreFieldsPlus), typeid(CoreFields), error);
    auto problems = local.Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'CoreFieldsPlus' derives from coretest::CoreFields, which is not registered"),
              std::string::npos);
    // Every type the engine itself registers has its base.
    EXPECT_EQ(Registry::Get().Problems(), std::vector<std::string>{});
}

TEST_F(CoreRegistry, AnOperationGivenAWrongArgumentIsNotRunAndSaysSo) {
    World w;
    auto* f = w.CreateObject("X")->Add<CoreFields>();
    const OpInfo* add = f->Type()->FindOp("Add");
    ASSERT_NE(add, nullptr);
    // Leaves only lines logged by the two calls below, so an older message cannot make the test
    // pass.
    Log::ClearRecent();
    add->call(*f, Json("four"));
    add->call(*f, Json(4));
    // A single entry shows that the text argument was not turned into some number and passed on.
    EXPECT_EQ(f->calls, std::vector<std::string>{"Add 4"});
    bool said = false;
    for (const auto& line : Log::Recent())
        said = said || line.find("operation 'Add' not run") != std::string::npos;
    EXPECT_TRUE(said);
}
