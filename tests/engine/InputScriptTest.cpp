/*
 * Checks how input scripts are read from JSON, written back and refused. Two tables drive most of
 * it: one pairs a single event with the fields it must parse to, the other pairs a bad script with
 * part of the error it must give. Each good event is also written out and read again, so that
 * recording and playback agree on the format. All the tests share one set of bindings, because a
 * press or release is stored as an action looked up in them and means nothing without them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/InputScript.h"

using engine::InputScript;
using engine::Key;
using engine::Vec2;
using Kind = InputScript::Kind;

namespace {

// The order of the names matters: the error for an unknown button lists them in this order, and a
// test below compares that text.
const engine::InputBindings& Actions() {
    static const engine::InputBindings actions = [] {
        engine::InputBindings b;
        std::string error;
        EXPECT_TRUE(engine::InputBindings::FromJson(
            nlohmann::json::parse(
                R"([{"name": "left"}, {"name": "jump"}, {"name": "back"}, {"name": "pause"}])"),
            "test.json", b, error));
        return b;
    }();
    return actions;
}

// One event as JSON and the fields it must parse to. An event is timed by seconds or by frame, and
// the one not given reads as -1.
struct GoodCase {
    const char* json;
    Kind kind;
    double t;
    int64_t frame;
    const char* what;  // the button, key or UI name
    // Stays at zero for events that carry no coordinates, including a tap on a named object.
    Vec2 point;
    // The finger used when the script names none: kTapFinger for taps, presses, releases and keys,
    // but 0 for down and hover.
    int finger;
};

TEST(InputScriptTest, ReadsEveryKindOfEvent) {
    // Also covers spellings the reader accepts: "space" in lower case gives the key named "Space",
    // and a "comment" field is allowed beside the others.
    const GoodCase cases[] = {
        {R"({"t": 1.2, "press": "jump"})", Kind::Press, 1.2, -1, "jump", {}, engine::kTapFinger},
        {R"({"t": 1.3, "release": "left"})", Kind::Release, 1.3, -1, "left", {}, engine::kTapFinger},
        {R"({"frame": 7, "press": "back"})", Kind::Press, -1, 7, "back", {}, engine::kTapFinger},
        {R"({"t": 4, "tap": "ButtonStart"})", Kind::TapName, 4, -1, "ButtonStart", {}, engine::kTapFinger},
        {R"({"t": 4, "tap": [640, 360.5]})", Kind::TapPoint, 4, -1, "", {640, 360.5f}, engine::kTapFinger},
        {R"({"t": 4, "tap": [1, 2], "finger": 3})", Kind::TapPoint, 4, -1, "", {1, 2}, 3},
        {R"({"t": 0, "key": "Escape"})", Kind::Key, 0, -1, "Escape", {}, engine::kTapFinger},
        {R"({"t": 0, "key": "space"})", Kind::Key, 0, -1, "Space", {}, engine::kTapFinger},
        {R"({"t": 2, "down": [10, 20]})", Kind::Down, 2, -1, "", {10, 20}, 0},
        {R"({"t": 2, "move": [11, 21], "finger": 2})", Kind::Move, 2, -1, "", {11, 21}, 2},
        {R"({"t": 2, "up": [12, 22], "finger": 2, "comment": "lift"})", Kind::Up, 2, -1, "", {12, 22}, 2},
        {R"({"t": 3, "hover": [5, 6]})", Kind::Hover, 3, -1, "", {5, 6}, 0},
    };
    for (const GoodCase& c : cases) {
        InputScript script;
        std::string error;
        // ASSERT, not EXPECT, because the checks below index the first event and an empty list
        // would make that undefined behaviour.
        ASSERT_TRUE(
            InputScript::Parse(std::string("[") + c.json + "]", "input.json", Actions(), script, error))
            << c.json << ": " << error;
        ASSERT_EQ(script.Events().size(), 1u);
        const InputScript::Event& e = script.Events()[0];
        EXPECT_EQ(e.kind, c.kind) << c.json;
        EXPECT_DOUBLE_EQ(e.t, c.t) << c.json;
        EXPECT_EQ(e.frame, c.frame) << c.json;
        // The subject of an event is kept in a different field for each kind: presses and releases
        // hold an action, key events a key, and the rest a name, which is empty for events given
        // by coordinates.
        std::string what = c.kind == Kind::Press || c.kind == Kind::Release ? Actions().Action(e.action).name
                           : c.kind == Kind::Key                            ? engine::KeyName(e.key)
                                                                            : e.name;
        EXPECT_EQ(what, c.what) << c.json;
        EXPECT_EQ(e.point, c.point) << c.json;
        EXPECT_EQ(e.finger, c.finger) << c.json;

        // What a recording writes reads back the same.
        InputScript again;
        // Goes through dumped text rather than the JSON value itself, so that the numbers must
        // survive being written as text, as they would in a saved file.
        ASSERT_TRUE(InputScript::FromJson(
            nlohmann::json::array({nlohmann::json::parse(InputScript::ToJson(e, Actions()).dump())}),
            "again.json", Actions(), again, error))
            << error;
        const InputScript::Event& r = again.Events()[0];
        EXPECT_EQ(r.kind, e.kind);
        // Exact equality holds since nlohmann/json writes a double with enough digits to read back
        // the same value.
        EXPECT_EQ(r.t, e.t);
        EXPECT_EQ(r.frame, e.frame);
        EXPECT_EQ(r.point, e.point);
        EXPECT_EQ(r.finger, e.finger);
        EXPECT_EQ(r.name, e.name);
    }
}

struct BadCase {
    const char* text;
    // Only a part of the error, matched by search, so most cases can leave out the file name or
    // the end of the sentence.
    const char* message;
};

// Indexes count from 0: in the first case three good events come before the bad one, so the error
// says event 3.
TEST(InputScriptTest, ABadEventIsNamedByItsIndex) {
    // The large numbers sit at the edges of integer types. 9223372036854775807 is the largest
    // int64_t; 18446744073709551615 is the largest uint64_t and would turn into -1, the mark for
    // no frame, if cast to int64_t. 4294967296 is 2^32, which cut to 32 bits would pass as finger
    // 0. 86400.5 is just over the limit of 86400 s.
    const BadCase cases[] = {
        {R"([{"t": 1, "press": "jump"}, {"t": 1, "press": "left"}, {"t": 2, "release": "left"},
            {"t": 3, "press": "jmp"}])",
         "input.json: event 3: unknown button 'jmp' (buttons: left, jump, back, pause)"},
        {R"([{"t": 1}])", "input.json: event 0: needs one of press, release, tap, key"},
        {R"([{"press": "jump"}])", "event 0: needs either \"t\" (seconds) or \"frame\""},
        {R"([{"t": 1, "frame": 2, "press": "jump"}])", "event 0: needs either"},
        {R"([{"t": -0.5, "press": "jump"}])", "event 0: \"t\" must be a number of seconds, 0 or more"},
        {R"([{"t": "soon", "press": "jump"}])", "event 0: \"t\" must be"},
        {R"([{"frame": 1.5, "press": "jump"}])", "event 0: \"frame\" must be a whole number"},
        {R"([{"t": 1, "press": "jump", "tap": "X"}])", "event 0: has both"},
        {R"([{"t": 1, "press": 3}])", "event 0: \"press\" names a button"},
        {R"([{"t": 1, "tap": [1]}])", "event 0: \"tap\" takes a UI object's name or canvas coordinates"},
        {R"([{"t": 1, "tap": ""}])", "event 0: \"tap\" takes"},
        {R"([{"t": 1, "key": "Esc"}])", "event 0: unknown key 'Esc'"},
        {R"([{"t": 1, "presss": "jump"}])", "event 0: unknown field 'presss'"},
        {R"([{"t": 1, "press": "jump", "finger": 2}])", "event 0: \"finger\" goes with"},
        {R"([{"t": 1, "down": [1, 2], "finger": 100}])",
         "event 0: \"finger\" must be a whole number from 0 to 99"},
        {R"([{"t": 1, "down": "here"}])", "event 0: \"down\" takes canvas coordinates"},
        // Past any run: a headless run would otherwise wait for them forever.
        {R"([{"t": 1e308, "press": "jump"}])", "event 0: \"t\" is past 86400 s"},
        // Found by the fuzzer: the parser's own overflow used to end the program.
        {R"([{"t": 13.7E4444444444, "press": "jump"}])",
         "input.json: not valid JSON (a number out of range)"},
        {R"([{"t": 86400.5, "press": "jump"}])", "event 0: \"t\" is past 86400 s"},
        {R"([{"frame": 9223372036854775807, "press": "jump"}])", "event 0: \"frame\" is past"},
        {R"([{"frame": 18446744073709551615, "press": "jump"}])", "event 0: \"frame\" is past"},
        // Not wrapped to a small finger.
        {R"([{"t": 1, "down": [1, 2], "finger": 4294967296}])", "event 0: \"finger\" must be a whole number"},
        {R"([{"scene": "Level 2", "t": 1}])", "event 0: a \"scene\" event takes no other field (it has 't')"},
        {R"([{"scene": ""}])", "event 0: \"scene\" names what to wait for"},
        {R"([{"shown": 5}])", "event 0: \"shown\" names what to wait for"},
        {R"([5])", "event 0: an event is an object"},
        {R"({"t": 1, "press": "jump"})", "input.json: an input script is a list of events"},
        {R"([{"t": 1, "press": "jump"},)", "input.json: not valid JSON (at byte"},
        {"", "input.json: not valid JSON"},
    };
    for (const BadCase& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "input.json", Actions(), script, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "for " << c.text << "\n got: " << error;
        // Good events ahead of the bad one must not be left in the script either, so a script is
        // taken whole or not at all.
        EXPECT_TRUE(script.Empty()) << "a bad script runs nothing";
    }
}

// The object form needs its "events" list; a lone event object without the list around it is
// refused, as the table above shows.
TEST(InputScriptTest, AcceptsAnObjectWithAnEventListAndNamesAMissingFile) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        InputScript::Parse(R"({"events": [{"t": 1, "press": "pause"}]})", "x.json", Actions(), script, error))
        << error;
    EXPECT_EQ(script.Events().size(), 1u);
    // The stored action must be the same one the bindings find by name.
    EXPECT_EQ(script.Events()[0].action, Actions().Find("pause"));
    // A file that can't be opened is reported like a bad script, by returning false with an error,
    // and the error must hold the full path.
    EXPECT_FALSE(InputScript::Load("/nonexistent/dir/input.json", Actions(), script, error));
    EXPECT_NE(error.find("/nonexistent/dir/input.json"), std::string::npos) << error;
}

}  // namespace
