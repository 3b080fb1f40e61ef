/*
 * Drives a World through Frame calls and checks which calls its components receive and in what
 * order. The probes write each engine call into one shared journal, so a test usually sets up its
 * objects, clears the journal, runs a frame and compares the lines with an expected list. The
 * first half is a table of short scripts run by one parameterised test; the rest are separate
 * tests for fixed stepping, changes made during iteration, lookup, parenting and time scale. Since
 * the journal outlives a World, the fixture empties it before a test starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "CoreProbe.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using coretest::CoreProbe;
using coretest::Journal;
using coretest::JournalOf;
using coretest::MakeProbe;
using coretest::Note;
using Lines = std::vector<std::string>;

namespace {

class CoreLifecycle : public ::testing::Test {
protected:
    // The journal is shared by the whole process, so lines left by an earlier test would otherwise
    // show up at the front of this one's.
    void SetUp() override {
        Journal().clear();
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }
};

// An object holding a probe that gets its calls only once the test activates it.
CoreProbe* InactiveProbe(World& w, const std::string& name, SceneObject* parent = nullptr) {
    // The object is switched off before the probe is added, so Add triggers no OnCreate. That
    // leaves time to set the id, hooks or enabled flag before the first call; with MakeProbe on an
    // active object, OnCreate and OnEnabled have already run when it returns.
    SceneObject* o = w.CreateObject(name, parent);
    o->SetActive(false);
    auto* p = o->Add<CoreProbe>();
    p->id = name;
    return p;
}

// One row of the table: run acts on a fresh World, and expected is the whole journal since the
// last clear, whether that was in SetUp or inside run itself.
struct LifecycleCase {
    const char* name;
    std::function<void(World&)> run;
    Lines expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure;
// without it the parameter would be dumped as raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class CoreLifecycleOrder : public CoreLifecycle, public ::testing::WithParamInterface<LifecycleCase> {};

// The comparison happens while w is still alive, so calls caused by tearing the World down are not
// part of the expected lines.
TEST_P(CoreLifecycleOrder, CallsArriveInOrder) {
    World w;
    GetParam().run(w);
    EXPECT_EQ(Journal(), GetParam().expected);
}

const LifecycleCase kLifecycleCases[] = {
    {"CreatedThenFirstFrame",
     [](World& w) {
         // OnCreate and OnEnabled come inside MakeProbe, before the "frame" note, while OnStart
         // waits for the frame. A frame of 0.02 s is exactly one fixed step, hence a single
         // OnPhysicsStep.
         MakeProbe(w, "A");
         Note("frame");
         w.Frame(0.02f);
     },
     {"A.OnCreate", "A.OnEnabled", "frame", "A.OnStart", "A.OnPhysicsStep", "A.OnFrame"}},
    {"StartOnlyOnce",
     [](World& w) {
         CoreProbe* a = MakeProbe(w, "A");
         w.Frame(0.02f);
         Journal().clear();
         // Switching off and on takes effect at once, between frames. The next frame brings a step
         // and a frame call but no second OnStart.
         a->SetEnabled(false);
         a->SetEnabled(true);
         w.Frame(0.02f);
     },
     {"A.OnDisabled", "A.OnEnabled", "A.OnPhysicsStep", "A.OnFrame"}},
    {"InactiveObjectGetsNothingUntilActivated",
     [](World& w) {
         CoreProbe* a = InactiveProbe(w, "A");
         w.Frame(0.02f);
         Note("activate");
         a->Object()->SetActive(true);
         w.Frame(0.02f);
     },
     {"activate", "A.OnCreate", "A.OnEnabled", "A.OnStart", "A.OnPhysicsStep", "A.OnFrame"}},
    {"InactiveParentHoldsChildBack",
     [](World& w) {
         // The child is active itself, yet an inactive parent delays even its OnCreate. No frame
         // follows the activation, so the expected lines stop before OnStart.
         SceneObject* parent = w.CreateObject("Parent");
         parent->SetActive(false);
         MakeProbe(w, "C", parent);
         w.Frame(0.02f);
         Note("activate");
         parent->SetActive(true);
     },
     {"activate", "C.OnCreate", "C.OnEnabled"}},
    {"DisabledBehaviourIsCreatedButNotStarted",
     [](World& w) {
         // OnCreate depends on the object being active, not on the behaviour being enabled.
         // OnEnabled and OnStart need both, so they wait for SetEnabled(true).
         CoreProbe* a = InactiveProbe(w, "A");
         a->SetEnabled(false);
         a->Object()->SetActive(true);
         w.Frame(0.02f);
         Note("enable");
         a->SetEnabled(true);
         w.Frame(0.02f);
     },
     {"A.OnCreate", "enable", "A.OnEnabled", "A.OnStart", "A.OnPhysicsStep", "A.OnFrame"}},
    {"DeactivateAndReactivate",
     [](World& w) {
         CoreProbe* a = MakeProbe(w, "A");
         w.Frame(0.02f);
         Journal().clear();
         a->Object()->SetActive(false);
         w.Frame(0.02f);
         a->Object()->SetActive(true);
         w.Frame(0.02f);
     },
     {"A.OnDisabled", "A.OnEnabled", "A.OnPhysicsStep", "A.OnFrame"}},
    {"DestroyedAtEndOfFrame",
     [](World& w) {
         CoreProbe* a = MakeProbe(w, "A");
         CoreProbe* b = MakeProbe(w, "B");
         w.Frame(0.02f);
         Journal().clear();
         // The hook destroys A from within its own OnFrame. The object is removed when that frame
         // ends, so the second frame below reaches B alone.
         a->onFrame = [&w](CoreProbe& self) { w.Destroy(self.Object()); };
         (void)b;
         w.Frame(0.02f);
         w.Frame(0.02f);
     },
     // A still finishes the frame it was destroyed in, B's step included.
     {"A.OnPhysicsStep", "B.OnPhysicsStep", "A.OnFrame", "B.OnFrame", "A.OnDisabled", "A.OnDestroyed",
      "B.OnPhysicsStep", "B.OnFrame"}},
    {"DestroyInactiveObjectOnlyDestroys",
     [](World& w) {
         // Deactivating already delivered OnDisabled, and the clear drops that line; destruction
         // then adds OnDestroyed without a second OnDisabled.
         CoreProbe* a = MakeProbe(w, "A");
         a->Object()->SetActive(false);
         Journal().clear();
         w.Destroy(a->Object());
         w.Frame(0.02f);
     },
     {"A.OnDestroyed"}},
    {"NeverActiveObjectIsDroppedSilently",
     [](World& w) {
         // OnDestroyed pairs with OnCreate: a probe whose object was not activated got no
         // OnCreate, so its removal leaves the journal empty.
         CoreProbe* a = InactiveProbe(w, "A");
         w.Destroy(a->Object());
         w.Frame(0.02f);
     },
     {}},
    {"DestroyParentTakesChildren",
     [](World& w) {
         CoreProbe* p = MakeProbe(w, "P");
         MakeProbe(w, "C", p->Object());
         // A frame of zero length still delivers OnStart and OnFrame but no physics step. This one
         // gets OnStart out of the way before the clear. On destruction the whole subtree is
         // disabled, parent first, before OnDestroyed begins.
         w.Frame(0);
         Journal().clear();
         w.Destroy(p->Object());
         w.Frame(0);
     },
     {"P.OnFrame", "C.OnFrame", "P.OnDisabled", "C.OnDisabled", "P.OnDestroyed", "C.OnDestroyed"}},
    {"ComponentDestroyedAlone",
     [](World& w) {
         CoreProbe* a = MakeProbe(w, "A");
         MakeProbe(w, "B");
         // The object is kept in its own variable because a is gone after the second frame and
         // can't be asked for it any more.
         SceneObject* holder = a->Object();
         w.Frame(0.02f);
         Journal().clear();
         // Destroying a component works in two stages: OnDisabled arrives during this call, before
         // "queued", and OnDestroyed at the end of the next frame, when the component also leaves
         // Components().
         w.DestroyComponent(a);
         EXPECT_EQ(holder->Get<CoreProbe>(), nullptr);  // gone for queries at once
         Note("queued");
         w.Frame(0.02f);
         EXPECT_TRUE(holder->Components().empty());
     },
     {"A.OnDisabled", "queued", "B.OnPhysicsStep", "B.OnFrame", "A.OnDestroyed"}},
    {"ComponentDestroyedThenObjectDeactivated",
     [](World& w) {
         CoreProbe* a = MakeProbe(w, "A");
         w.Frame(0.02f);
         Journal().clear();
         // The component is already disabled by the time its object is switched off, so
         // deactivation must not send OnDisabled again. The object is still valid here because the
         // removal waits for the frame.
         w.DestroyComponent(a);
         a->Object()->SetActive(false);
         w.Frame(0.02f);
     },
     {"A.OnDisabled", "A.OnDestroyed"}},
    {"WholeSceneCreatesBeforeEnabling",
     [](World& w) {
         // Loading creates the active part of the scene, parents before their children, and only
         // then enables it, so an OnEnabled can rely on the other loaded objects having had
         // OnCreate. "Off" is inactive and leaves no line.
         LoadReport report;
         SceneLoader::LoadJson(w, Json::parse(R"({"objects": [
             {"name": "A", "components": [{"type": "CoreProbe", "id": "A"}],
              "children": [{"name": "A1", "components": [{"type": "CoreProbe", "id": "A1"}]}]},
             {"name": "B", "components": [{"type": "CoreProbe", "id": "B"}]},
             {"name": "Off", "active": false, "components": [{"type": "CoreProbe", "id": "Off"}]}]})"),
                               "scene", report);
         EXPECT_TRUE(report.Ok());
     },
     {"A.OnCreate", "A1.OnCreate", "B.OnCreate", "A.OnEnabled", "A1.OnEnabled", "B.OnEnabled"}},
    {"ComponentAddedInOnCreateIsEnabledOnce",
     [](World& w) {
         CoreProbe* a = InactiveProbe(w, "A");
         // The new probe is enabled while A is still inside OnCreate, so it enters the lists ahead
         // of A and comes first in OnStart, OnPhysicsStep and OnFrame.
         a->onCreate = [](CoreProbe& self) { self.Object()->Add<CoreProbe>()->id = "Extra"; };
         a->Object()->SetActive(true);
         w.Frame(0.02f);
     },
     // The added probe is created at once (its id is set only after Add returns).
     {"A.OnCreate", "P.OnCreate", "P.OnEnabled", "A.OnEnabled", "Extra.OnStart", "A.OnStart",
      "Extra.OnPhysicsStep", "A.OnPhysicsStep", "Extra.OnFrame", "A.OnFrame"}},
    {"OnDestroyedMayAddComponents",
     [](World& w) {
         CoreProbe* a = MakeProbe(w, "A");
         // Adding twenty components makes the object's component list grow while it is being
         // destroyed. They get no calls: not even a "P.OnCreate" under the default id appears.
         a->onDestroyed = [](CoreProbe& self) {
             for (int i = 0; i < 20; ++i) self.Object()->Add<CoreProbe>()->id = "Late";
         };
         // Destroyed before its first frame, A still gets OnStart and OnFrame in it, because
         // removal happens at the end.
         w.Destroy(a->Object());
         Journal().clear();
         w.Frame(0);
     },
     {"A.OnStart", "A.OnFrame", "A.OnDisabled", "A.OnDestroyed"}},
    {"SwitchedOffInOnEnabledNeverStarts",
     [](World& w) {
         CoreProbe* a = InactiveProbe(w, "A");
         // Disabling from inside OnEnabled sends OnDisabled straight away, and the pending OnStart
         // is dropped, along with the step and frame calls.
         a->onEnabled = [](CoreProbe& self) { self.SetEnabled(false); };
         a->Object()->SetActive(true);
         w.Frame(0.02f);
     },
     {"A.OnCreate", "A.OnEnabled", "A.OnDisabled"}},
};

// The case name becomes the test name suffix, so names in the table must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, CoreLifecycleOrder, ::testing::ValuesIn(kLifecycleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the modules' part of the frame.
class JournalModule : public WorldModule {
public:
    void OnInput() override { Note("input"); }
    // std::to_string gives six decimals, so 0.02 becomes "0.020000" and the first four characters
    // leave "0.02".
    void OnPhysicsStep(float dt) override { Note("module.physics " + std::to_string(dt).substr(0, 4)); }
    void OnEndOfFrame() override { Note("endOfFrame"); }
    void OnRender() override { Note("render"); }
};

class SequenceProbe : public CoreProbe {
public:
    // The wait comes before the note, so a pass through the loop writes its line after resuming in
    // a later frame, not when the sequence is started.
    Sequence EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("sequence");
        }
    }
};

// Puts one user of each frame stage into the same World: a module, two behaviours, a repeating
// call, a sequence, a tween and a pending destruction. The 0.04 s frame holds two fixed steps, and
// in each the behaviours go before the module. The repeating call fires once in this frame
// although its interval is 0.02 s.
TEST_F(CoreLifecycle, FrameRunsItsStepsInOrder) {
    World w;
    w.AddModule(std::make_unique<JournalModule>());
    SceneObject* o = w.CreateObject("A");
    o->SetActive(false);
    auto* a = o->Add<SequenceProbe>();
    a->id = "A";
    o->SetActive(true);
    a->StartSequence(a->EveryFrame());
    a->CallRepeating(&CoreProbe::Tick, 0, 0.02f);
    float alpha = 0;
    Tweens::Get().Value(
        o, [&] { return alpha; },
        [&](float v) {
            alpha = v;
            Note("tween");
        },
        1, 1);
    SceneObject* doomed = MakeProbe(w, "D")->Object();
    Journal().clear();
    // Destroyed before the frame starts, D still takes part in OnStart, both steps and OnFrame. It
    // leaves after the tweens and before the modules' OnEndOfFrame.
    w.Destroy(doomed);
    w.Frame(0.04f);
    EXPECT_EQ(Journal(), (Lines{"input", "A.OnStart", "D.OnStart", "A.OnPhysicsStep", "D.OnPhysicsStep",
                                "module.physics 0.02", "A.OnPhysicsStep", "D.OnPhysicsStep",
                                "module.physics 0.02", "A.OnFrame", "D.OnFrame", "A.Tick", "sequence",
                                "tween", "D.OnDisabled", "D.OnDestroyed", "endOfFrame", "render"}));
}

// Steps come from accumulated time, not from the number of frames: 60 frames of 1/60 s make one
// second and 50 steps of 0.02 s. A frame of 0.5 s would be due 25 steps but gets 5, so two of them
// give 10.
TEST_F(CoreLifecycle, PhysicsStepsAreFixedAndCapped) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    struct Case {
        float dt;
        int frames;
        int steps;
    };
    for (Case c : {Case{0.02f, 50, 50}, Case{1 / 60.f, 60, 50}, Case{0.01f, 10, 5}, Case{0.5f, 2, 10}}) {
        a->physicsSteps = 0;
        // Drops time left over from the previous case, which could otherwise add a step to this
        // one.
        w.GetTime().accumulator = 0;
        for (int i = 0; i < c.frames; ++i) w.Frame(c.dt);
        EXPECT_EQ(a->physicsSteps, c.steps) << "frames of " << c.dt;
    }
}

TEST_F(CoreLifecycle, DeltaTimeInsidePhysicsStepIsTheFixedStep) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    float inside = -1;
    // Time::DeltaTime() depends on who asks: 0.02 within a physics step, the full frame time in
    // OnFrame. A frame of 1/30 s holds one step and leaves about 0.013 s over.
    a->onPhysics = [&](CoreProbe&) { inside = Time::DeltaTime(); };
    w.Frame(1 / 30.f);
    EXPECT_FLOAT_EQ(inside, 0.02f);
    EXPECT_FLOAT_EQ(a->lastDelta, 1 / 30.f);
}

TEST_F(CoreLifecycle, ObjectsCreatedDuringStepsJoinNextFrame) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    // Both hooks fire once, guarded by the probe's counters. B and C are created and enabled on
    // the spot, but OnStart has already been handed out for this frame, so their steps begin with
    // the next one.
    a->onFrame = [&w](CoreProbe& self) {
        if (self.frames == 1) MakeProbe(w, "B");
    };
    a->onPhysics = [&w](CoreProbe& self) {
        if (self.physicsSteps == 1) MakeProbe(w, "C");
    };
    w.Frame(0.02f);
    EXPECT_EQ(JournalOf("B."), (Lines{"B.OnCreate", "B.OnEnabled"}));
    EXPECT_EQ(JournalOf("C."), (Lines{"C.OnCreate", "C.OnEnabled"}));
    w.Frame(0.02f);
    EXPECT_EQ(JournalOf("B."),
              (Lines{"B.OnCreate", "B.OnEnabled", "B.OnStart", "B.OnPhysicsStep", "B.OnFrame"}));
    EXPECT_EQ(JournalOf("C."),
              (Lines{"C.OnCreate", "C.OnEnabled", "C.OnStart", "C.OnPhysicsStep", "C.OnFrame"}));
}

TEST_F(CoreLifecycle, ObjectsCreatedInOnStartRunTheSameFrame) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    // Unlike objects made in later stages, B arrives while starts are still being handed out, so
    // it is started and gets its step and frame in this same frame.
    a->onStart = [&w](CoreProbe&) { MakeProbe(w, "B"); };
    w.Frame(0.02f);
    EXPECT_EQ(JournalOf("B."),
              (Lines{"B.OnCreate", "B.OnEnabled", "B.OnStart", "B.OnPhysicsStep", "B.OnFrame"}));
}

TEST_F(CoreLifecycle, DestroyingAndCreatingWhileIterating) {
    World w;
    std::vector<CoreProbe*> probes;
    for (int i = 0; i < 8; ++i) probes.push_back(MakeProbe(w, "P" + std::to_string(i)));
    w.Frame(0.02f);
    Journal().clear();
    // P3 removes one before it and one after it, itself, and floods the lists.
    probes[3]->onFrame = [&](CoreProbe& self) {
        w.Destroy(probes[1]->Object());
        w.Destroy(probes[6]->Object());
        w.Destroy(self.Object());
        w.DestroyComponent(probes[4]);
        // A hundred new probes enlarge the lists while OnFrame is being handed out, so the loop in
        // progress must cope with its storage moving.
        for (int i = 0; i < 100; ++i) MakeProbe(w, "N" + std::to_string(i));
    };
    w.Frame(0.02f);
    EXPECT_EQ(JournalOf("P6.OnFrame").size(), 1u);  // still active until the end of the frame
    EXPECT_TRUE(JournalOf("P4.OnFrame").empty());   // a destroyed component stops at once
    EXPECT_EQ(JournalOf("P1.OnDestroyed").size(), 1u);
    Journal().clear();
    w.Frame(0.02f);
    for (const char* gone : {"P1.", "P3.", "P4.", "P6."}) EXPECT_TRUE(JournalOf(gone).empty()) << gone;
    EXPECT_EQ(JournalOf("N99.OnFrame").size(), 1u);
    // Of the 8 first probes, P1, P3 and P6 went with their objects and P4 as a single component: 8
    // - 4 + 100 = 104.
    EXPECT_EQ(w.ActiveBehaviourCount(), 104u);
}

TEST_F(CoreLifecycle, DisablingOthersWhileIteratingSkipsThem) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    CoreProbe* b = MakeProbe(w, "B");
    w.Frame(0.02f);
    a->onFrame = [&](CoreProbe&) {
        // B hasn't had its turn when A switches it off and on, so it loses its OnFrame for this
        // frame even though it is enabled again before the loop gets there.
        b->SetEnabled(false);
        b->SetEnabled(true);  // back on, joins at the end of the list from next frame
    };
    Journal().clear();
    w.Frame(0);
    EXPECT_EQ(Journal(), (Lines{"A.OnFrame", "B.OnDisabled", "B.OnEnabled"}));
    Journal().clear();
    a->onFrame = nullptr;
    w.Frame(0);
    EXPECT_EQ(Journal(), (Lines{"A.OnFrame", "B.OnFrame"}));
}

// Behaviours that take only one of the steps: each stays in the list of its
// own step and keeps its place there when the others leave theirs.
struct FrameOnly : Behaviour {
    std::string name;
    void OnFrame() override { Note(name + ".OnFrame"); }
};
struct StepOnly : Behaviour {
    std::string name;
    void OnPhysicsStep() override { Note(name + ".OnPhysicsStep"); }
};

// A behaviour is called just for the steps it overrides, but the active count includes it once
// whichever those are: F1, F2 and S1 make 3.
TEST_F(CoreLifecycle, EachBehaviourTakesOnlyTheStepsItHas) {
    World w;
    auto* f1 = w.CreateObject("F1")->Add<FrameOnly>();
    f1->name = "F1";
    auto* s1 = w.CreateObject("S1")->Add<StepOnly>();
    s1->name = "S1";
    auto* f2 = w.CreateObject("F2")->Add<FrameOnly>();
    f2->name = "F2";
    // The first round includes starting the behaviours; the second shows that the order stays the
    // same afterwards.
    for (int round = 0; round < 2; ++round) {
        Journal().clear();
        w.Frame(0.02f);
        EXPECT_EQ(Journal(), (Lines{"S1.OnPhysicsStep", "F1.OnFrame", "F2.OnFrame"})) << round;
    }
    // Off and on again between frames: back in, at the end of its list.
    s1->SetEnabled(false);
    s1->SetEnabled(true);
    f1->SetEnabled(false);
    f1->SetEnabled(true);
    Journal().clear();
    w.Frame(0.02f);
    EXPECT_EQ(Journal(), (Lines{"S1.OnPhysicsStep", "F2.OnFrame", "F1.OnFrame"}));
    EXPECT_EQ(w.ActiveBehaviourCount(), 3u);
    // Removing F2 from the front of the frame list must leave F1's entry and the separate physics
    // list untouched.
    f2->SetEnabled(false);
    Journal().clear();
    w.Frame(0.02f);
    EXPECT_EQ(Journal(), (Lines{"S1.OnPhysicsStep", "F1.OnFrame"}));
    EXPECT_EQ(w.ActiveBehaviourCount(), 2u);
}

// An engine part (not a behaviour) joins and leaves its system through OnActivation.
class PartProbe : public Component {
public:
    void OnCreate() override { Note("part.OnCreate"); }
    void OnActivation(bool active) override { Note(active ? "part.on" : "part.off"); }
    void OnDestroyed() override { Note("part.OnDestroyed"); }
};

// Activation reaches a part immediately, and destroying it counts as a last switch-off. After
// DestroyComponent, toggling the object sends nothing more. For B the whole object is destroyed,
// so "part.off" and OnDestroyed both come in the frame.
TEST_F(CoreLifecycle, EnginePartsFollowActivation) {
    World w;
    SceneObject* o = w.CreateObject("A");
    auto* part = o->Add<PartProbe>();
    o->SetActive(false);
    o->SetActive(true);
    w.DestroyComponent(part);
    o->SetActive(false);
    o->SetActive(true);
    w.Frame(0.02f);
    SceneObject* other = w.CreateObject("B");
    other->Add<PartProbe>();
    w.Destroy(other);
    w.Frame(0.02f);
    EXPECT_EQ(Journal(),
              (Lines{"part.OnCreate", "part.on", "part.off", "part.on", "part.off", "part.OnDestroyed",
                     "part.OnCreate", "part.on", "part.off", "part.OnDestroyed"}));
}

TEST_F(CoreLifecycle, FindFirstSkipsInactiveAndDestroyedObjects) {
    World w;
    SceneObject* root = w.CreateObject("Root");
    CoreProbe* off = MakeProbe(w, "Off", root);
    off->Object()->SetActive(false);
    SceneObject* hiddenParent = w.CreateObject("Hidden");
    MakeProbe(w, "UnderHidden", hiddenParent);
    hiddenParent->SetActive(false);
    CoreProbe* doomed = MakeProbe(w, "Doomed");
    CoreProbe* on = MakeProbe(w, "On");
    CoreProbe* disabled = MakeProbe(w, "Disabled");
    disabled->SetEnabled(false);

    // No frame runs after this, so the searches must skip Doomed as soon as it is marked, while
    // the object still exists.
    w.Destroy(doomed->Object());
    EXPECT_EQ(w.FindFirst<CoreProbe>(), on);
    EXPECT_EQ(w.FindAll<CoreProbe>(), (std::vector<CoreProbe*>{on, disabled}));  // enabled or not
    EXPECT_EQ(w.FindByName("Off"), nullptr);
    EXPECT_EQ(w.FindByName("Doomed"), nullptr);
    EXPECT_NE(w.FindByPath("Root/Off"), nullptr);  // paths reach inactive objects

    // Off was created before On, so once active it becomes the first match again.
    off->Object()->SetActive(true);
    EXPECT_EQ(w.FindFirst<CoreProbe>(), off);
}

TEST_F(CoreLifecycle, GetInChildrenSkipsInactiveUnlessAsked) {
    World w;
    SceneObject* root = w.CreateObject("Root");
    CoreProbe* child = MakeProbe(w, "Child", root);
    child->Object()->SetActive(false);
    EXPECT_EQ(root->GetInChildren<CoreProbe>(), nullptr);
    EXPECT_EQ(root->GetInChildren<CoreProbe>(true), child);
    child->Object()->SetActive(true);
    EXPECT_EQ(root->GetInChildren<CoreProbe>(), child);
    // The search covers the root itself, and before its children, so this probe is found ahead of
    // child. Switching root off then hides both, although child's own flag is still on.
    CoreProbe* own = root->Add<CoreProbe>();
    root->SetActive(false);
    EXPECT_EQ(root->GetInChildren<CoreProbe>(), nullptr);
    EXPECT_EQ(root->GetInChildren<CoreProbe>(true), own);
    std::vector<CoreProbe*> all;
    root->GetAllInChildren(all);
    EXPECT_TRUE(all.empty());
    root->GetAllInChildren(all, true);
    EXPECT_EQ(all, (std::vector<CoreProbe*>{own, child}));
}

TEST_F(CoreLifecycle, ReparentingChangesActivation) {
    World w;
    SceneObject* off = w.CreateObject("Off");
    off->SetActive(false);
    CoreProbe* a = MakeProbe(w, "A");
    w.Frame(0.02f);
    Journal().clear();
    // Moving under an inactive parent disables the probe and moving back to the top level enables
    // it, both at once and without a frame.
    a->Object()->SetParent(off);
    EXPECT_FALSE(a->Object()->ActiveInHierarchy());
    a->Object()->SetParent(nullptr);
    EXPECT_TRUE(a->Object()->ActiveInHierarchy());
    EXPECT_EQ(Journal(), (Lines{"A.OnDisabled", "A.OnEnabled"}));
    a->Object()->SetParent(a->Object());  // a cycle is refused
    EXPECT_EQ(a->Object()->Parent(), nullptr);
}

// The child's offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
// 0), giving (10, 2).
TEST_F(CoreLifecycle, TransformsComposeThroughParents) {
    World w;
    SceneObject* p = w.CreateObject("P");
    p->localPosition = {10, 0, 0};
    p->localRotation = {0, 0, 90};
    p->localScale = {2, 2, 1};
    SceneObject* c = w.CreateObject("C", p);
    c->localPosition = {1, 0, 0};
    EXPECT_NEAR(c->Position().x, 10, 1e-5);
    EXPECT_NEAR(c->Position().y, 2, 1e-5);
    EXPECT_FLOAT_EQ(c->RotationZ(), 90);
    EXPECT_FLOAT_EQ(c->LossyScale().x, 2);
    // The way back runs in reverse: (12, 4) - (10, 0) = (2, 4), turned by -90 degrees to (4, -2),
    // divided by the scale of 2 to (2, -1).
    c->SetPosition({12, 4, 0});
    EXPECT_NEAR(c->localPosition.x, 2, 1e-5);
    EXPECT_NEAR(c->localPosition.y, -1, 1e-5);
    // Reparenting keeps the world transform.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->localPosition.x, 12, 1e-5);
    EXPECT_NEAR(c->localPosition.y, 4, 1e-5);
    EXPECT_FLOAT_EQ(c->localRotation.z, 90);
    EXPECT_FLOAT_EQ(c->localScale.x, 2);
}

// With scale 0 the game clock and the physics steps stand still, but OnFrame goes on with a delta
// of 0. Real time counts the first frame too: 11 * 0.02 = 0.22.
TEST_F(CoreLifecycle, TimeScaleZeroStillRunsFrameSteps) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    w.Frame(0.02f);
    Time::SetTimeScale(0);
    a->physicsSteps = 0;
    a->frames = 0;
    double before = Time::GameTime();
    for (int i = 0; i < 10; ++i) w.Frame(0.02f);
    EXPECT_EQ(a->frames, 10);
    EXPECT_EQ(a->lastDelta, 0.f);
    EXPECT_EQ(a->physicsSteps, 0);
    EXPECT_EQ(Time::GameTime(), before);
    EXPECT_NEAR(Time::RealTime(), 0.22, 1e-6);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.02f);
    // Negative values and NaN both end up as 0, so game time can't run backwards or become NaN.
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Time::SetTimeScale(std::nanf(""));
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Time::SetTimeScale(0.5f);
    // Scaled by 0.5, the 0.04 s frame is worth 0.02 s of game time: one physics step, and a delta
    // of 0.02.
    w.Frame(0.04f);
    EXPECT_EQ(a->physicsSteps, 1);
    EXPECT_FLOAT_EQ(a->lastDelta, 0.02f);
}

}  // namespace
