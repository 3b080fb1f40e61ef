// An animator left unstepped while nothing can happen must look, at every
// frame, exactly like one stepped every frame: same state, frame, clip time,
// events and clip ends at the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/render/SpriteView.h"

using engine::Animator;
using engine::SceneObject;

namespace {

// Set by the loop in Play and read by the probe and the clip end listener, so that each thing
// heard carries the number of the frame it happened in.
int gFrame = 0;

// Receives the animation events. The controller names Ping as text, so the method has to be
// registered below to be found.
class WaitProbe : public engine::Component {
public:
    std::vector<std::string> heard;
    void Ping(int n) { heard.push_back(std::to_string(gFrame) + " ping" + std::to_string(n)); }
};
HILT_REGISTER(WaitProbe, engine::Component) {
    t.HILT_OP(Ping);
}

// The states cover different reasons to wake: a loop with an event inside it, a loop run at its
// own speed, a clip that stops at its end, and a single picture left by exit time alone. Idle
// changes picture three times a second, so about 20 frames of 1/60 s go by between changes, and
// those are the ones that can be left out.
nlohmann::json WaitController() {
    return nlohmann::json::parse(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"},
                     {"name": "Tired", "type": "bool"}],
      "states": [
        {"name": "Idle", "frames": ["i0", "i1", "i2"], "fps": 3,
         "events": [{"at": 0.5, "call": "Ping", "arg": 1}]},
        {"name": "Run", "frames": ["r0", "r1", "r2", "r3"], "fps": 12, "speed": 1.5,
         "events": [{"at": "end", "call": "Ping", "arg": 2}]},
        {"name": "Jump", "frames": ["j0", "j1"], "fps": 2, "loop": false,
         "events": [{"at": 0.7, "call": "Ping", "arg": 3}, {"at": "end", "call": "Ping", "arg": 4}]},
        {"name": "Rest", "frames": ["rest"], "fps": 1}
      ],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "op": ">", "value": 0.5}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "op": "<=", "value": 0.5}]},
        {"from": "Any", "to": "Jump", "conditions": [{"param": "Go"}]},
        {"from": "Jump", "to": "Rest", "exitTime": true, "conditions": [{"param": "Tired", "value": true}]},
        {"from": "Jump", "to": "Idle", "exitTime": 1.5},
        {"from": "Rest", "to": "Idle", "exitTime": 3}
      ],
      "default": "Idle"
    })");
}

// What a script does to the animator at a frame, before that frame runs.
using Poke = std::function<void(Animator&)>;
// Pokes must be listed in rising order of frame. Play goes through them with one index, so one
// listed too late would never match its frame and would hold up those after it.
struct Case {
    const char* name;
    float speed;
    std::vector<std::pair<int, Poke>> pokes;
};

// The log is what the two runs must agree on; the count of steps is where they must differ.
struct Played {
    std::vector<std::string> log;
    size_t stepped = 0;
};

// Frame times that vary, as a slowed or stuttering game's do.
float FrameTime(int f) {
    // The time depends on the frame number alone, so both runs of a case get the same sequence:
    // frame 9 takes entry 9 % 7 = 2, which is 1/30 s. The last entry is a frame in which no time
    // passes.
    static const float kTimes[] = {1.f / 60, 1.f / 60, 1.f / 30, 0.013f, 1.f / 60, 0.021f, 0};
    return kTimes[f % 7];
}

Played Play(const Case& c, bool everyFrame, int frames) {
    // Play is called twice for each case but the controller is to be added once, so a static keeps
    // the result, and the check below fails each later call too if the adding failed.
    static bool added = [] {
        std::string error;
        bool ok = engine::AnimatorController::Add("wait-test", WaitController(), &error) != nullptr;
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    EXPECT_TRUE(added);
    engine::World world;
    // The object is built detached and enters the world after its controller and speed are set, so
    // the animator does not start without them.
    SceneObject* o = world.CreateDetached("Walker");
    auto* view = o->Add<engine::SpriteView>();
    auto* probe = o->Add<WaitProbe>();
    auto* anim = o->Add<Animator>();
    anim->controller = "wait-test";
    anim->speed = c.speed;
    world.ActivateTree(o, nullptr);
    auto* system = world.GetModule<engine::AnimatorSystem>();
    system->StepEveryFrame(everyFrame);
    // Clip ends go into the same list as the pings, so their order within a frame is compared as
    // well.
    anim->AddClipEndListener(
        [&](const std::string& s) { probe->heard.push_back(std::to_string(gFrame) + " end " + s); });
    Played run;
    size_t poke = 0;
    for (gFrame = 0; gFrame < frames; ++gFrame) {
        // Pokes act before the frame runs, and several for one frame run in the order listed.
        for (; poke < c.pokes.size() && c.pokes[poke].first == gFrame; ++poke) c.pokes[poke].second(*anim);
        world.Frame(FrameTime(gFrame));
        run.stepped += system->SteppedLastFrame();
        // Looked at only now and then, as most code looks at an animator.
        if (gFrame % 37 == 0)
            run.log.push_back(std::to_string(gFrame) + " t=" + std::to_string(anim->StateTime()) +
                              " n=" + std::to_string(anim->NormalizedTime()));
        // State and picture are logged at every frame, the picture from the view itself, so an
        // animator that wakes one frame late shows up in the log at that frame.
        run.log.push_back(std::to_string(gFrame) + " " + anim->CurrentState() + " " + view->sprite.name);
    }
    // What was heard comes after all the frame lines, so a wrong event is reported only once
    // states and pictures have agreed; the stamp in its text still tells the frame.
    for (const std::string& h : probe->heard) run.log.push_back(h);
    return run;
}

TEST(AnimatorWaitTest, LeftUnsteppedItShowsAndFiresWhatAnAnimatorSteppedEveryFrameDoes) {
    auto set = [](const char* p, float v) { return [=](Animator& a) { a.SetFloat(p, v); }; };
    auto trigger = [](const char* p) { return [=](Animator& a) { a.SetTrigger(p); }; };
    // Where a poke writes a field directly, such as speed or enabled, it calls Touch() after it;
    // the pokes that go through a method do not. Run and back also sets the same value twice, and
    // a trigger is fired again while its state is playing.
    const std::vector<Case> cases = {
        {"idle loop alone", 1, {}},
        {"half speed", 0.5f, {}},
        {"frozen by speed 0", 0, {{200, [](Animator& a) { a.speed = 1, a.Touch(); }}}},
        {"run and back",
         1,
         {{40, set("Speed", 1)},
          {40, set("Speed", 1)},
          {130, set("Speed", 0.2f)},
          {131, set("Speed", 0.2f)}}},
        {"jump, then its exit times", 1, {{50, trigger("Go")}, {55, trigger("Go")}}},
        {"jump into a rest",
         1.3f,
         {{20, trigger("Go")}, {30, [](Animator& a) { a.SetBool("Tired", true); }}, {300, trigger("Go")}}},
        {"played and read while waiting",
         1,
         {{10, [](Animator& a) { a.Play("Run"); }},
          {77, [](Animator& a) { (void)a.StateTime(); }},
          {90, [](Animator& a) { a.Play("Jump"); }}}},
        {"switched off and on",
         1,
         {{60, [](Animator& a) { a.SetEnabled(false); }}, {140, [](Animator& a) { a.SetEnabled(true); }}}},
        {"frozen by enabled, touched",
         1,
         {{60, [](Animator& a) { a.enabled = false, a.Touch(); }},
          {140, [](Animator& a) { a.enabled = true, a.Touch(); }}}},
    };
    // With the varied frame times, 600 frames come to about ten seconds, long enough for the pokes
    // at frame 300 and what follows from them.
    constexpr int kFrames = 600;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played every = Play(c, true, kFrames);
        Played lazy = Play(c, false, kFrames);
        // Compares up to the shorter log first, so that a failure names the first line that
        // differs; the lengths are checked after that.
        for (size_t i = 0; i < std::min(every.log.size(), lazy.log.size()); ++i)
            ASSERT_EQ(lazy.log[i], every.log[i]) << "line " << i;
        ASSERT_EQ(lazy.log.size(), every.log.size());
        // Without this an animator that never waits would pass, since its log would match
        // perfectly.
        EXPECT_LT(lazy.stepped, every.stepped / 2) << "most frames change nothing, so most are not stepped";
    }
}

}  // namespace
