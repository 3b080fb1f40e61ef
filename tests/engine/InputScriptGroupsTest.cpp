// Scripts chained by scene and shown waits: each group is timed from the frame
// its wait was met, exactly as a run that began on that frame would be.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace {

// The bindings are built on the first call and shared by the tests here, since parsing and writing
// a script both take them. The lambda uses EXPECT_TRUE because gtest's ASSERT macros return void
// and would not compile in a function that returns a value.
const engine::InputBindings& Actions() {
    static const engine::InputBindings actions = [] {
        engine::InputBindings b;
        std::string error;
        EXPECT_TRUE(engine::InputBindings::FromJson(nlohmann::json::parse(R"([{"name": "jump"}])"), "t.json",
                                                    b, error));
        return b;
    }();
    return actions;
}

// The scripted surroundings of a run. Frames count from 1, as in Play, and an empty World means no
// scene ever starts and nothing is ever shown.
struct World {
    // The frame on which each scene starts, and from which frame on an object is shown.
    std::vector<std::pair<int, std::string>> sceneStarts;
    // Once shown, an object stays shown to the end of the run; there is no way to hide it again.
    std::vector<std::pair<int, std::string>> shownFrom;
};

// "frame:name" for every tap fired, over `frames` frames of 1/60 s.
std::vector<std::string> Play(const std::string& text, const World& w, int frames, bool* finished = nullptr) {
    engine::InputScript script;
    std::string error;
    EXPECT_TRUE(engine::InputScript::Parse(text, "s.json", Actions(), script, error)) << error;
    engine::InputScriptPlayer player;
    player.SetScript(script);
    std::vector<std::string> fired;
    const double dt = 1.0 / 60;
    for (int frame = 1; frame <= frames; ++frame) {
        // The first frame is at 1/60 s, not 0, so an event at 0.0166 s is already due on frame 1
        // (0.01667 s).
        const double now = frame * dt;
        // Scene starts are reported before Play on the same frame, so a group waiting for that
        // scene can fire its first events on that very frame, as "40:b" expects.
        for (auto& [at, name] : w.sceneStarts)
            if (at == frame) player.SceneStarted(name, now, dt, frame);
        player.Play(
            now, dt, frame,
            [&](const engine::InputScript::Event& e) {
                fired.push_back(std::to_string(frame) + ":" + e.name);
            },
            [&](const std::string& name) {
                // Tells the player whether the object is shown on the current frame, which the
                // lambda reads by reference from the loop.
                for (auto& [from, n] : w.shownFrom)
                    if (n == name && frame >= from) return true;
                return false;
            });
    }
    if (finished) *finished = player.Finished();
    return fired;
}

using Strings = std::vector<std::string>;

// An event's frame number is counted from its group's first frame, which is frame 1 and not 0. A
// group begun on frame 40 therefore fires its frame 11 event on 40 + 11 - 1 = 50.
TEST(InputScriptGroupsTest, EachGroupIsTimedFromTheFrameItsWaitWasMet) {
    struct Case {
        const char* name;
        const char* script;
        World world;
        Strings fired;
    };
    const Case cases[] = {
        {"no waits: times from the first frame",
         R"([{"t": 0.0166, "tap": "a"}, {"frame": 3, "tap": "b"}])",
         {},
         {"1:a", "3:b"}},
        {"a scene wait: t of one frame and frame 1 fall on the scene's first frame",
         R"([{"t": 0, "tap": "a"}, {"scene": "L2"}, {"t": 0.0166, "tap": "b"}, {"frame": 1, "tap": "c"},
             {"frame": 11, "tap": "d"}])",
         {{{40, "L2"}}, {}},
         {"1:a", "40:b", "40:c", "50:d"}},
        {"another scene's start does not meet it; only the next start of the named one",
         R"([{"scene": "L2"}, {"frame": 2, "tap": "b"}])",
         {{{10, "Loading"}, {20, "L2"}, {30, "L2"}}, {}},
         {"21:b"}},
        {"a start before the group before it began does not count",
         R"([{"scene": "L1"}, {"frame": 1, "tap": "a"}, {"scene": "L1"}, {"frame": 1, "tap": "b"}])",
         {{{5, "L1"}, {9, "L1"}}, {}},
         {"5:a", "9:b"}},
        {"what is left of a group is dropped when the next one begins",
         R"([{"frame": 2, "tap": "a"}, {"frame": 30, "tap": "late"}, {"shown": "Fail"}, {"frame": 2, "tap": "b"}])",
         {{}, {{10, "Fail"}}},
         {"2:a", "11:b"}},
        {"a shown wait is met from a scene's second frame on, once its objects have started",
         R"([{"scene": "L"}, {"shown": "D"}, {"frame": 1, "tap": "x"}])",
         {{{7, "L"}}, {{1, "D"}}},
         {"8:x"}},
        {"a shown wait met while its group still plays cuts it there",
         R"([{"frame": 3, "tap": "a"}, {"shown": "D"}, {"frame": 1, "tap": "x"}])",
         {{}, {{1, "D"}}},
         {"1:x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 120 frames run well past the last expected tap, so a tap that should have been
        // dropped, such as "late" at frame 30, would show up as an extra entry.
        EXPECT_EQ(Play(c.script, c.world, 120), c.fired);
    }
}

TEST(InputScriptGroupsTest, AWaitThatIsNeverMetEndsTheScriptAfterItsGroupPlayedOut) {
    // Starts as true so that the EXPECT_FALSE below also proves Play stored the player's answer.
    bool finished = true;
    // The longest wait is in seconds; at 60 frames a second this gives the frames it lasts.
    const int longest = static_cast<int>(engine::InputScriptPlayer::kLongestWait * 60);
    EXPECT_EQ(Play(R"([{"frame": 1, "tap": "a"}, {"scene": "Never"}, {"frame": 1, "tap": "b"}])", {}, 600,
                   &finished),
              Strings{"1:a"});
    EXPECT_FALSE(finished);
    // The same script run ten frames beyond the longest wait: the player gives up, and "b" still
    // does not fire, because its group never began.
    EXPECT_EQ(Play(R"([{"frame": 1, "tap": "a"}, {"scene": "Never"}, {"frame": 1, "tap": "b"}])", {},
                   longest + 10, &finished),
              Strings{"1:a"});
    EXPECT_TRUE(finished);
}

TEST(InputScriptGroupsTest, WaitsAreWrittenBackAsRead) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(R"([{"scene": "Level 2"}, {"shown": "DialogFail"}])", "s.json",
                                           Actions(), script, error));
    ASSERT_EQ(script.Events().size(), 2u);
    // The exact text matters: a wait must be written without "t" or "frame", as the parser refuses
    // a scene event with any other field.
    EXPECT_EQ(engine::InputScript::ToJson(script.Events()[0], Actions()).dump(), R"({"scene":"Level 2"})");
    EXPECT_EQ(engine::InputScript::ToJson(script.Events()[1], Actions()).dump(), R"({"shown":"DialogFail"})");
}

}  // namespace
