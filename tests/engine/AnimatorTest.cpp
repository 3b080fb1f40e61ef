/*
 * Drives Animator components with controllers written as JSON and checks the state, the
 * parameters, the sprite shown and the events fired. A test writes parameters, steps the world,
 * and the AnimatorSystem takes the transitions and moves clip time on; the results are read from
 * the SpriteView and from probe components on the same object tree. Further tests feed the parser
 * broken controllers and load the shipped ones against the sprite list. Many expected values rest
 * on clip length, which is the number of pictures divided by fps, counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteView.h"

using engine::Animator;
using engine::AnimatorController;
using engine::SceneObject;
using Json = nlohmann::json;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Answers the operations a clip event may call.
class AnimEventProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    void Swing() { calls.push_back("Swing"); }
    void Step(int foot) { calls.push_back("Step" + std::to_string(foot)); }
};
// Clip events name their call as text, so both methods are registered by name. The event with
// "arg": 2 arrives in Step as the number 2 and is recorded as "Step2".
HILT_REGISTER(AnimEventProbe, engine::Component) {
    t.HILT_OP(Swing).HILT_OP(Step);
}

// A hit area with an enabled flag, as colliders have.
class AnimHitArea : public engine::Component {
public:
    bool enabled = true;
};
// The exit event of the Attack state names this component as text and expects its flag to be
// cleared, so both the type and the field are registered.
HILT_REGISTER(AnimHitArea, engine::Component) {
    t.HILT_FIELD(enabled);
}

// Clip lengths used below: Idle 2 / 4 = 0.5 s, Run 3 / 10 = 0.3 s, Attack 3 / 15 = 0.2 s, Hurt 1 /
// 5 = 0.2 s. Attack can be entered from Idle and Run alone. Dead can be left by a transition only
// through Hurt, which asks for Dead to be false, so a hit does not revive a dead hero. Changing a
// fps or a picture count here shifts the frame counts in the tests.
Json TestController() {
    return Json::parse(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Grounded", "type": "bool", "default": true},
                     {"name": "Attack", "type": "trigger"}, {"name": "Dead", "type": "bool"},
                     {"name": "Hurt", "type": "trigger"}],
      "states": [
        {"name": "Idle", "frames": ["idle_0", "idle_1"], "fps": 4},
        {"name": "Run", "frames": ["run_0", "run_1", "run_2"], "fps": 10},
        {"name": "Attack", "frames": ["atk_0", "atk_1", "atk_2"], "fps": 15, "loop": false,
         "events": [{"at": "end", "deactivate": "AttackArea"}, {"at": "end", "call": "Swing"},
                    {"at": 0.1, "call": "Step", "arg": 2}, {"at": "exit", "disable": "Area2", "component": "AnimHitArea"}]},
        {"name": "Hurt", "frames": ["hurt"], "fps": 5, "loop": false},
        {"name": "Dead", "frames": ["dead"], "loop": false}
      ],
      "transitions": [
        {"from": "Any", "to": "Dead", "conditions": [{"param": "Dead", "value": true}]},
        {"from": "Any", "to": "Hurt", "toSelf": true, "conditions": [{"param": "Hurt"}, {"param": "Dead", "value": false}]},
        {"from": ["Idle", "Run"], "to": "Attack", "conditions": [{"param": "Attack"}]},
        {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "op": ">", "value": 0.1}, {"param": "Grounded"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "op": "<=", "value": 0.1}]},
        {"from": "Attack", "to": "Idle", "exitTime": true},
        {"from": "Hurt", "to": "Idle", "exitTime": true}
      ],
      "default": "Idle"
    })");
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so a controller that does not
        // parse shows its error text instead of a row of wrong states.
        ASSERT_TRUE(AnimatorController::Add("anim-test", TestController(), &error)) << error;
        hero = world.CreateDetached("Hero");
        view = hero->Add<engine::SpriteView>();
        probe = hero->Add<AnimEventProbe>();
        anim = hero->Add<Animator>();
        // Set while the hero is still detached, because activation enters the default state at
        // once: Idle and idle_0 are there before the first frame.
        anim->controller = "anim-test";
        area = world.CreateDetached("AttackArea");
        world.ActivateTree(hero, nullptr);
        // The area becomes a child of the hero, where the clip event finds it by the name
        // "AttackArea".
        world.ActivateTree(area, hero);
        SceneObject* area2 = world.CreateObject("Area2", hero);
        hit2 = area2->Add<AnimHitArea>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }

    engine::World world;
    SceneObject* hero = nullptr;
    SceneObject* area = nullptr;
    engine::SpriteView* view = nullptr;
    AnimEventProbe* probe = nullptr;
    AnimHitArea* hit2 = nullptr;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndShowsItsFrames) {
    ASSERT_NE(world.GetModule<engine::AnimatorSystem>(), nullptr) << "added by the first animator";
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(view->sprite.name, "idle_0");
    // 16 frames are 0.267 s, on the second picture; 15 more make 0.517 s, just past the 0.5 s
    // loop.
    Frames(16);  // 4 fps: the second frame from 0.25 s
    EXPECT_EQ(view->sprite.name, "idle_1");
    Frames(15);
    EXPECT_EQ(view->sprite.name, "idle_0") << "a looping clip starts over";
}

TEST_F(AnimatorTest, UnknownParametersAreReportedByTheQueryAndIgnoredByWrites) {
    EXPECT_TRUE(anim->HasParameter("Speed"));
    EXPECT_FALSE(anim->HasParameter("Ground"));
    anim->SetFloat("Ground", 3);
    anim->SetBool("Ground", true);
    anim->SetTrigger("Jump");
    anim->ResetTrigger("Jump");
    EXPECT_FALSE(anim->GetBool("Ground"));
    EXPECT_EQ(anim->GetFloat("Ground"), 0.f);
    // A write of the wrong kind is ignored too.
    anim->SetBool("Speed", true);
    anim->SetFloat("Grounded", 1);
    EXPECT_EQ(anim->GetFloat("Speed"), 0.f);
    EXPECT_TRUE(anim->GetBool("Grounded")) << "the default stays";
    Frames(3);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    // An animator with no controller has no parameters and an empty state name, and writes or Play
    // calls on it do nothing.
    Animator* bare = world.CreateObject("NoController")->Add<Animator>();
    EXPECT_FALSE(bare->HasParameter("Speed"));
    bare->SetTrigger("Attack");
    bare->Play("Idle");
    EXPECT_EQ(bare->CurrentState(), "");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
    anim->SetTrigger("Attack");
    EXPECT_TRUE(anim->GetBool("Attack"));
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Attack");
    // Taking the transition clears the trigger. Were it still set, the return to Idle would start
    // a second swing at once.
    EXPECT_FALSE(anim->GetBool("Attack"));
    Frames(20);  // past the 0.2 s swing: back to Idle, and no second swing
    EXPECT_EQ(anim->CurrentState(), "Idle");
    Frames(5);
    EXPECT_EQ(anim->CurrentState(), "Idle");

    // A trigger that no transition can take yet waits for one.
    anim->Play("Hurt");
    // No transition leads from Hurt on Attack, so the trigger stays set. Hurt ends after 12
    // frames, Idle follows by exit time, and the waiting trigger then starts Attack within the 16
    // frames run here.
    anim->SetTrigger("Attack");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Hurt");
    EXPECT_TRUE(anim->GetBool("Attack"));
    Frames(15);
    EXPECT_EQ(anim->CurrentState(), "Attack") << "taken from Idle once Hurt ended";
    anim->SetTrigger("Hurt");
    // Reset before the next step, the trigger is gone when transitions are looked at, although Any
    // to Hurt could have been taken.
    anim->ResetTrigger("Hurt");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Attack");
}

TEST_F(AnimatorTest, TheAttackClipSwitchesTheHitAreaOffAtTheEndOfOneSwing) {
    anim->SetTrigger("Attack");
    int framesActive = 0;
    for (int i = 0; i < 40; ++i) {
        world.Frame(kFrame);
        // The area is read after the step. The frame that enters Attack already counts as clip
        // time, so the 12th frame reaches 0.2 s and switches the area off, which leaves 11 frames
        // seen active.
        if (area->ActiveSelf()) ++framesActive;
    }
    // 3 frames at 15 fps: 0.2 s, 12 frames of 1/60 s.
    EXPECT_EQ(framesActive, 11);
    EXPECT_FALSE(area->ActiveSelf());
    // Step is due at 0.1 s and Swing at the end, so they arrive in time order and not in the order
    // of the JSON list.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step2", "Swing"})) << "each event once per swing";
    EXPECT_FALSE(hit2->enabled) << "leaving the attack state switched the second area off";
}

TEST_F(AnimatorTest, AnyStateTransitionsReachEveryStateButRestartOnlyWhenAllowed) {
    for (const char* from : {"Idle", "Run", "Attack", "Hurt"}) {
        // Cleared before Play, so that the round does not begin with Dead still true from the
        // round before.
        anim->SetBool("Dead", false);
        anim->Play(from);
        anim->SetBool("Dead", true);
        Frames(1);
        EXPECT_EQ(anim->CurrentState(), "Dead") << "from " << from;
    }
    // Dead stays true here, so the condition of Any to Dead holds on every one of these steps.
    // State time must still grow, or a dead hero would be stuck at the start of the clip.
    Frames(10);
    float t = anim->StateTime();
    Frames(1);
    EXPECT_GT(anim->StateTime(), t) << "an any-state transition without toSelf does not restart its state";

    anim->SetBool("Dead", false);
    anim->Play("Hurt");
    // 5 frames are 0.083 s, well inside the 0.2 s of Hurt, so the state has not ended by itself.
    // Without a restart its time would be 6 frames after the next step, not one.
    Frames(5);
    anim->SetTrigger("Hurt");
    Frames(1);
    EXPECT_EQ(anim->CurrentState(), "Hurt");
    EXPECT_NEAR(anim->StateTime(), kFrame, 1e-5) << "toSelf restarts the state";
}

TEST_F(AnimatorTest, SwitchedOffItLeavesItsSystemAndComesBackWhereItWas) {
    auto* system = engine::AnimatorSystem::For(world);
    anim->Play("Run");
    // Run goes back to Idle at a Speed of 0.1 or less, so Speed is raised to hold the state
    // through the step.
    anim->SetFloat("Speed", 1);
    Frames(1);
    const size_t listed = system->Count();
    anim->SetEnabled(false);
    // Would send Run to Idle on the next step; the state holding for 30 frames shows that no step
    // was taken.
    anim->SetFloat("Speed", 0);
    Frames(30);
    EXPECT_EQ(system->Count(), listed - 1) << "a switched-off animator costs no step";
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_NEAR(anim->StateTime(), kFrame, 1e-5);
    anim->SetEnabled(false);  // twice off, once on
    anim->SetEnabled(true);
    // Raised again before the first step after switching on, or that step would leave Run and the
    // time could not be compared.
    anim->SetFloat("Speed", 1);
    Frames(1);
    EXPECT_EQ(system->Count(), listed);
    EXPECT_NEAR(anim->StateTime(), 2 * kFrame, 1e-5);
    // Off and on within one frame: listed once.
    anim->SetEnabled(false);
    // An animator listed twice would also be stepped twice, giving 4 frames of state time instead
    // of 3.
    anim->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(system->Count(), listed);
    EXPECT_NEAR(anim->StateTime(), 3 * kFrame, 1e-5);
}

TEST_F(AnimatorTest, DisabledItFreezesAndSpeedScalesTime) {
    anim->Play("Run");
    // This writes the field directly, with no call to SetEnabled, and must stop time and
    // transitions all the same.
    anim->enabled = false;
    anim->SetFloat("Speed", 0);
    Frames(30);
    EXPECT_EQ(anim->CurrentState(), "Run");
    EXPECT_EQ(anim->StateTime(), 0.f);
    EXPECT_EQ(view->sprite.name, "run_0");
    anim->enabled = true;
    anim->SetFloat("Speed", 1);
    // The member speed scales time, while the "Speed" parameter set above only feeds the
    // conditions. 6 frames are 0.1 s, doubled to 0.2 s.
    anim->speed = 2;
    Frames(6);  // 0.2 s of clip at 10 fps: the third frame
    EXPECT_EQ(view->sprite.name, "run_2");
}

TEST_F(AnimatorTest, ClipEndListenersHearEveryLoop) {
    std::vector<std::string> ends;
    int id = anim->AddClipEndListener([&](const std::string& s) { ends.push_back(s); });
    // 61 frames are 1.017 s, so the loop ends at 0.5 s and 1.0 s are both behind, with one frame
    // to spare for rounding.
    Frames(61);  // Idle lasts 0.5 s
    EXPECT_EQ(ends, (std::vector<std::string>{"Idle", "Idle"}));
    anim->RemoveClipEndListener(id);
    // Passes the third loop end at 1.5 s, which the removed listener must not hear.
    Frames(30);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheDefaults) {
    anim->SetFloat("Speed", 1);
    Frames(1);
    ASSERT_EQ(anim->CurrentState(), "Run");
    hero->SetActive(false);
    // No frame runs between this and the checks: activation itself resets the state and the
    // parameters.
    hero->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->GetFloat("Speed"), 0.f);
}

TEST_F(AnimatorTest, ParametersWrittenBeforeTheFirstActivationAreKept) {
    SceneObject* o = world.CreateDetached("Early");
    auto* early = o->Add<Animator>();
    early->controller = "anim-test";
    early->SetFloat("Speed", 2);  // a behaviour's OnCreate may write before the animator is up
    // The first activation must not wipe what was written before it, unlike the reactivation in
    // the test above. With Speed at 2 and Grounded true by default, the first step goes to Run.
    world.ActivateTree(o, nullptr);
    EXPECT_EQ(early->GetFloat("Speed"), 2.f);
    Frames(1);
    EXPECT_EQ(early->CurrentState(), "Run");
}

// One broken controller as JSON text, and a piece of the error message it must produce.
struct BadController {
    const char* json;
    const char* message;
};

TEST(AnimatorControllerTest, MalformedControllersNameTheBadPart) {
    // Each case breaks one rule. The index in a message counts from 0, so the second of two states
    // named A is "state 1". The event at 5 lies beyond a clip of one picture at 1 fps, which lasts
    // 1 s.
    const BadController cases[] = {
        {R"({"states": []})", "needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 1: the name 'A' is taken"},
        {R"({"states": [{"name": "A", "fps": 0}]})", "state 0: \"fps\" must be above 0"},
        {R"({"states": [{"name": "A", "loops": true}]})", "state 0: unknown field 'loops'"},
        {R"({"parameters": [{"name": "X", "type": "int"}], "states": [{"name": "A"}]})",
         "parameter 0: type 'int'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": true}]})",
         "transition 0: no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "Q"}]}]})",
         "transition 0: condition 0: no parameter 'Q'"},
        {R"({"parameters": [{"name": "S", "type": "float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "S", "op": "~", "value": 1}]}]})",
         "needs an op"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})",
         "needs conditions or an exit time"},
        {R"({"states": [{"name": "A", "frames": ["a"], "fps": 1, "events": [{"at": 5, "call": "X"}]}]})",
         "event 0: at 5"},
        {R"({"states": [{"name": "A", "events": [{"call": "X", "deactivate": "Y"}]}]})",
         "event 0: needs one of"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "\"default\" must name a state"},
    };
    for (const BadController& c : cases) {
        AnimatorController out;
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse(Json::parse(c.json), "bad.json", out, error)) << c.json;
        // The source name given to Parse has to come back in the message, so that the reader knows
        // which file to open.
        EXPECT_NE(error.find("bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

TEST(AnimatorControllerTest, ShippedControllersLoadAndShowOnlyExistingSprites) {
    std::string text, error;
    ASSERT_TRUE(
        engine::Resources::ReadTextFile(engine::Resources::ContentPath("sprites/sprites.json"), text, error))
        << error;
    std::set<std::string> sprites;
    Json list = Json::parse(text);
    for (const Json& s : list["sprites"]) sprites.insert(s["name"].get<std::string>());
    for (const char* name : {"hero", "enemy", "boss_forest", "door"}) {
        // Emptied before each load, so that a controller kept from an earlier test cannot stand in
        // for the shipped file.
        AnimatorController::ClearCache();
        auto c = AnimatorController::Load(name);
        ASSERT_TRUE(c) << name;
        for (const auto& st : c->states)
            for (const std::string& f : st.frames) {
                std::string sprite = f;
                // A frame name may hold the placeholder {skin}, 6 characters long. It is filled
                // with one skin, snail, so the other skins are not checked here.
                if (size_t at = sprite.find("{skin}"); at != std::string::npos)
                    sprite.replace(at, 6, "snail");
                EXPECT_TRUE(sprites.count(sprite))
                    << name << " state " << st.name << " shows missing sprite " << sprite;
            }
    }
    auto hero = AnimatorController::Load("hero");
    // FindParameter gives an index, negative for an unknown name. Writes to unknown parameters are
    // ignored, so a missing name would otherwise show up only as a hero that does not react.
    for (const char* p : {"Speed", "Ground", "Attack", "Shot", "Deading"})
        EXPECT_GE(hero->FindParameter(p), 0) << "the hero's controller lacks " << p;
}

// The hero's own controller: a strike enables the sword's hit area, the end of
// the swing switches it off again.
TEST(AnimatorHeroTest, OneSwingOfTheSwordLastsOneAttackClip) {
    engine::World world;
    SceneObject* hero = world.CreateDetached("Player");
    hero->Add<engine::SpriteView>();
    auto* anim = hero->Add<Animator>();
    anim->controller = "hero";
    world.ActivateTree(hero, nullptr);
    SceneObject* areaObj = world.CreateObject("AttackArea", hero);
    auto* hitArea = areaObj->Add<engine::CircleCollider>();
    // Starts switched off, so that the flag can come on only through a strike.
    hitArea->enabled = false;

    auto strike = [&] {
        hitArea->enabled = true;  // as AttackByKnife does
        anim->SetTrigger("Attack");
    };
    strike();
    world.Frame(kFrame);
    EXPECT_EQ(anim->CurrentState(), "Attack");
    // Counts the frames after the one that entered Attack. At most 13, about 0.217 s, may have the
    // area on, though the loop runs for 30.
    int on = 0;
    for (int i = 0; i < 30; ++i) {
        world.Frame(kFrame);
        if (hitArea->enabled) ++on;
    }
    EXPECT_FALSE(hitArea->enabled);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_LE(on, 13);

    // A strike cut short by death still ends the hit area.
    strike();
    world.Frame(kFrame);
    // Set one frame into the swing, before its end event is due, so the area has to be switched
    // off by leaving the state.
    anim->SetBool("Deading", true);
    world.Frame(kFrame);
    EXPECT_EQ(anim->CurrentState(), "Dead");
    EXPECT_FALSE(hitArea->enabled);
}

}  // namespace
