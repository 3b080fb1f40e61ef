/*
 * Checks the tables that bind keys and pad buttons to named actions, from the shipped project file
 * through to single names. Good tables are compared as text, which covers parsing and printing
 * together; bad ones must fail the load with one error that tells which action is wrong. The last
 * tests cover the comma-separated lists used for stored bindings, and that each key and button
 * name converts back to the value it came from.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputBindings.h"

using engine::InputBindings;
using engine::Key;
using engine::PadButton;

namespace {

// Goes from name to id to action, then joins both lists as "keys | pad", so that one string
// comparison covers the bindings and their order.
std::string Text(const InputBindings& b, const std::string& action) {
    const engine::InputAction& a = b.Action(b.Find(action));
    return InputBindings::KeysText(a.keys) + " | " + InputBindings::PadText(a.pad);
}

// The shipped project binds what README's Controls table lists.
TEST(InputBindingsTest, TheGamesActionsComeFromItsProject) {
    engine::Project project;
    engine::LoadReport report;
    ASSERT_TRUE(project.Load(engine::Resources::ContentPath("project.json"), report));
    const InputBindings& b = project.inputActions;
    EXPECT_EQ(b.Names(), "left, right, jump, attack, throw, knife, back, pause, talk");
    EXPECT_EQ(Text(b, "left"), "Left, A | DpadLeft, StickLeft");
    EXPECT_EQ(Text(b, "right"), "Right, D | DpadRight, StickRight");
    EXPECT_EQ(Text(b, "jump"), "Space, W, Up | A");
    EXPECT_EQ(Text(b, "attack"), "J | X");
    EXPECT_EQ(Text(b, "throw"), "L | B");
    EXPECT_EQ(Text(b, "knife"), "K | Y");
    EXPECT_EQ(Text(b, "back"), "Escape | Back");
    EXPECT_EQ(Text(b, "pause"), "P, Escape | Start");
    EXPECT_EQ(Text(b, "talk"), "E | RightShoulder");
    EXPECT_EQ(b.Action(b.Find("left")).axis, "Horizontal");
    EXPECT_EQ(b.Action(b.Find("left")).axisValue, -1.f);
    EXPECT_TRUE(b.Action(b.Find("back")).holdsKey);
    // Escape belongs to two actions, and the ids come back in the order of the table: back before
    // pause.
    EXPECT_EQ(b.ActionsOfKey(Key::Escape), (std::vector<engine::ActionId>{b.Find("back"), b.Find("pause")}));
    EXPECT_TRUE(b.ActionsOfKey(Key::Enter).empty());
}

// The message is a part of the expected error, so a case may leave out the file name in front of
// it.
struct BadTable {
    const char* actions;
    const char* message;
};

TEST(InputBindingsTest, ABadActionTableFailsTheProjectNamingTheAction) {
    // An entry without a usable name is reported by its position counted from 0: the second entry,
    // {"keys": ["A"]}, is "input action 1".
    const BadTable cases[] = {
        {R"([{"name": "jump", "keys": ["Spce"]}])", "project.json: input action 'jump': unknown key 'Spce'"},
        {R"([{"name": "jump", "pad": ["Z"]}])", "input action 'jump': unknown pad button 'Z'"},
        {R"([{"name": "jump", "keys": "Space"}])", "input action 'jump': \"keys\" is a list of key names"},
        {R"([{"name": "jump", "keys": [3]}])", "input action 'jump': \"keys\" is a list of key names"},
        {R"([{"name": "jump"}, {"name": "jump"}])", "input action 'jump': named twice"},
        {R"([{"name": "Jump"}])", "input action 'Jump': a name is lower-case letters"},
        {R"([{"name": ""}])", "input action '': a name is lower-case letters"},
        {R"([{"name": "left", "axis": "Horizontal"}])",
         "input action 'left': \"axis\" needs a number \"axisValue\""},
        {R"([{"name": "left", "axisValue": 1}])", "input action 'left': \"axisValue\" goes with \"axis\""},
        {R"([{"name": "back", "holdsKey": "Esc"}])", "input action 'back': \"holdsKey\" names a key"},
        {R"([{"name": "jump", "key": ["Space"]}])", "input action 'jump': unknown field 'key'"},
        {R"([{"name": "left"}, {"keys": ["A"]}])", "project.json: input action 1: an action is an object"},
        {R"({"jump": ["Space"]})", "project.json: \"inputActions\" is a list of actions"},
    };
    for (const BadTable& c : cases) {
        engine::Project project;
        engine::LoadReport report;
        // Each case supplies just the value of "inputActions", which is why the last one can put
        // an object where a list belongs.
        std::string text = std::string(R"({"inputActions": )") + c.actions + "}";
        EXPECT_FALSE(project.LoadJson(text, "project.json", report)) << c.actions;
        // Exactly one error is expected, so a single mistake must not set off further complaints
        // about the same table.
        ASSERT_EQ(report.errors.size(), 1u) << c.actions;
        EXPECT_NE(report.errors[0].find(c.message), std::string::npos)
            << c.actions << "\n got: " << report.errors[0];
    }
}

// Reading forgives case and blanks and drops repeats, so " space , w,UP " prints as "Space, W, Up"
// and "E, E" as "E". One bad name refuses the whole list.
TEST(InputBindingsTest, StoredListsReadNamesWithoutCaseAndRefuseTheRest) {
    struct Case {
        const char* text;
        const char* keys;  // null: refused
        const char* error;
    };
    const Case cases[] = {
        {"Space", "Space", ""},
        {" space , w,UP ", "Space, W, Up", ""},
        {"E, E", "E", ""},
        {"F12, Num0, LeftShift", "F12, Num0, LeftShift", ""},
        {"", nullptr, "names no key"},
        {"  ", nullptr, "names no key"},
        {"Space,,W", nullptr, "an empty key name in 'Space,,W'"},
        {"Space, Spce", nullptr, "unknown key 'Spce'"},
    };
    for (const Case& c : cases) {
        // Z appears in no case, so it shows both outcomes: a successful parse must replace it, and
        // a refused one must leave it there.
        std::vector<Key> keys{Key::Z};
        std::string error;
        bool ok = InputBindings::ParseKeys(c.text, keys, error);
        EXPECT_EQ(ok, c.keys != nullptr) << c.text;
        if (ok) {
            EXPECT_EQ(InputBindings::KeysText(keys), c.keys ? c.keys : "") << c.text;
        } else {
            EXPECT_EQ(error, c.error) << c.text;
            EXPECT_EQ(keys, std::vector<Key>{Key::Z}) << "a refused list changes nothing";
        }
    }
    std::vector<PadButton> pad;
    std::string error;
    // The pad lists follow the same rules as the key lists, with an error text of their own.
    EXPECT_TRUE(InputBindings::ParsePad("dpadup, Guide", pad, error));
    EXPECT_EQ(InputBindings::PadText(pad), "DpadUp, Guide");
    EXPECT_FALSE(InputBindings::ParsePad("Trigger", pad, error));
    EXPECT_EQ(error, "unknown pad button 'Trigger'");
}

TEST(InputBindingsTest, EveryKeyAndPadButtonNameReadsBack) {
    for (int k = 0; k < engine::kKeyCount; ++k) {
        // Starting from Count and not from the enumerator with value 0 means that a lookup which
        // returned true without writing its result would fail for the first key too.
        Key out = Key::Count;
        EXPECT_TRUE(engine::KeyFromName(engine::KeyName(static_cast<Key>(k)), out)) << k;
        EXPECT_EQ(static_cast<int>(out), k);
    }
    for (int b = 0; b < engine::kPadButtonCount; ++b) {
        PadButton out = PadButton::Count;
        EXPECT_TRUE(engine::PadButtonFromName(engine::PadButtonName(static_cast<PadButton>(b)), out)) << b;
        EXPECT_EQ(static_cast<int>(out), b);
    }
}

}  // namespace
