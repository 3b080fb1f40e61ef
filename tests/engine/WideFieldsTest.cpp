/*
 * Feeds JSON text through SceneLoader into a WideFields component and reads it back through the
 * registered getters, so one table checks both directions of each field kind. Rows with an empty
 * error must come back unchanged or as the row's written text; the others must leave exactly one
 * report line containing the given words. The operation tests load a list of bindings, invoke them
 * and compare the calls the component recorded, then call operations directly with arguments of
 * the wrong kind. Both fixtures quiet the log during a test and restore it afterwards.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreProbe.h"
#include "WideFields.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"

using namespace engine;
using coretest::MakeProbe;
using coretest::WideFields;

namespace {

struct WideCase {
    const char* name;
    const char* field;
    const char* value;              // JSON
    const char* error;              // empty: accepted and written back; else a part of the one error line
    const char* written = nullptr;  // as written back, when not the value's own text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in WideCase's namespace;
// failures then show the row's name.
void PrintTo(const WideCase& c, std::ostream* os) {
    *os << c.name;
}

class WideFieldsRead : public ::testing::TestWithParam<WideCase> {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

// The field lookup is used unchecked, so the name must be a registered one.
Json Written(const Component& c, const std::string& field) {
    Json out;
    c.Type()->FindField(field)->get(c, out);
    return out;
}

TEST_P(WideFieldsRead, SetsAndWritesBackOrReports) {
    const WideCase& c = GetParam();
    World w;
    MakeProbe(w, "A");
    MakeProbe(w, "B");
    // Exists but has no probe, so a reference to it fails on the component and not on the object's
    // name.
    w.CreateObject("Plain");
    auto* f = w.CreateObject("Holder")->Add<WideFields>();
    Json before = Written(*f, c.field);
    LoadReport report;
    LoadContext ctx(w, "wide.json", report);
    ctx.SetObjectPath("Holder");
    bool ok = SceneLoader::SetField(*f, c.field, Json::parse(c.value), ctx);
    // Runs what SetField put off, so the report is complete before it is checked.
    ctx.RunDeferred();
    if (std::string(c.error).empty()) {
        EXPECT_TRUE(ok);
        // The streamed part is evaluated only on failure, so front() is not reached on an empty
        // list.
        EXPECT_TRUE(report.Ok()) << report.errors.front();
        // Compared as text: an unsigned number written back signed would still compare equal.
        EXPECT_EQ(Written(*f, c.field).dump(), c.written ? c.written : Json::parse(c.value).dump());
    } else {
        // Must be an ASSERT: the next line indexes the first error.
        ASSERT_EQ(report.errors.size(), 1u);
        EXPECT_NE(report.errors[0].find(c.error), std::string::npos) << report.errors[0];
        // A refused number leaves the field as it was (a list keeps the items before the bad one).
        if (!ok && !Json::parse(c.value).is_array()) EXPECT_EQ(Written(*f, c.field), before);
    }
}

// 9223372036854775808 is one past the int64_t top. 1e16 would fit in int64_t but is refused as a
// float, while 4e15 passes and is written back as an integer. Errors in nested lists stack their
// positions from the outside in: the text in [[1], [2, "x"]] is item 1 of item 1.
const WideCase kWideCases[] = {
    {"LongNegative", "big", "-9000000000000000000", ""},
    {"LongFromWholeFloat", "big", "4e15", "", "4000000000000000"},
    {"LongFromHugeFloat", "big", "1e16", "out of range for this field"},
    {"LongPastItsTop", "big", "9223372036854775808", "out of range for this field"},
    {"UnsignedTop", "huge", "18446744073709551615", ""},
    {"UnsignedNegative", "huge", "-1", "out of range for this field"},
    {"ShortTooLarge", "shortish", "40000", "out of range for this field"},
    {"ShortBottom", "shortish", "-32768", ""},
    {"Double", "precise", "0.1", ""},
    {"DoubleTooLarge", "precise", "1e7", "1e+07 is out of range"},
    {"DoubleFromText", "precise", "\"x\"", "expected a number"},
    {"ListOfLists", "grid", "[[1], [], [2, 3]]", ""},
    {"ListOfListsBadItem", "grid", "[[1], [2, \"x\"]]", "item 1: item 1: expected an integer"},
    {"ListOfListsNotAList", "grid", "[[1], 2]", "item 1: expected a list"},
    {"ComponentRefs", "probes", R"(["A", "B"])", ""},
    {"ComponentRefsOneMissing", "probes", R"(["A", "Plain"])", "object 'Plain' has no component"},
    {"ComponentRefsNull", "probes", "[null]", ""},
    {"Sounds", "sounds", R"(["coin", "jump"])", ""},
    {"SoundsNotText", "sounds", "[1]", "item 0: expected a string"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WideFieldsRead, ::testing::ValuesIn(kWideCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WideFieldsOps : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(WideFieldsOps, BindingListsCallEachOperationWithItsArgument) {
    World w;
    LoadReport report;
    SceneLoader::LoadJson(w,
                          Json::parse(R"({"objects": [{"name": "Panel", "components": [{"type": "WideFields",
        "bindings": [{"op": "Scale", "arg": 1.5}, {"op": "Light", "arg": true}, {"op": "Name", "arg": "hi"},
                     {"op": "Count", "arg": 7}, {"op": "Light"}]}]}]})"),
                          "panel.json", report);
    ASSERT_TRUE(report.Ok()) << report.errors.front();
    auto* f = w.FindByName("Panel")->Get<WideFields>();
    // A copy keeps its arguments: buttons copy their bindings before calling them.
    std::vector<OpBinding> copy = f->bindings;
    // Emptying the original first proves that the copies own their arguments.
    f->bindings.clear();
    for (const OpBinding& b : copy) b.Invoke();
    // std::to_string prints a float with six decimals, and the Light binding without an argument
    // calls with false.
    EXPECT_EQ(f->calls,
              (std::vector<std::string>{"Scale 1.500000", "Light on", "Name hi", "Count 7", "Light off"}));
    EXPECT_EQ(Written(*f, "bindings"), Json::array());
    f->bindings = copy;
    // Arguments are not part of the written form: both Light bindings give the same text.
    EXPECT_EQ(Written(*f, "bindings"),
              Json::parse(R"([".:.Scale", ".:.Light", ".:.Name", ".:.Count", ".:.Light"])"));
}

TEST_F(WideFieldsOps, AnArgumentOfTheWrongKindIsRefusedAndSaid) {
    World w;
    auto* f = w.CreateObject("X")->Add<WideFields>();
    // Drops earlier lines so that only refusals from this test are counted.
    Log::ClearRecent();
    // An empty array is a kind that none of the four parameters accepts.
    for (const char* op : {"Scale", "Light", "Name", "Count"}) f->Type()->FindOp(op)->call(*f, Json::array());
    EXPECT_TRUE(f->calls.empty());
    int said = 0;
    for (const auto& line : Log::Recent()) said += line.find("not run: argument []") != std::string::npos;
    EXPECT_EQ(said, 4);
    f->Type()->FindOp("Count")->call(*f, Json(3));
    // Null is not refused like the array: it gives the parameter's default, here an empty string.
    f->Type()->FindOp("Name")->call(*f, Json());
    EXPECT_EQ(f->calls, (std::vector<std::string>{"Count 3", "Name "}));
}

}  // namespace
