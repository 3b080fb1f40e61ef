/*
 * Checks repeated calls that can go quiet while their target is far away, comparing them with
 * plain repeated calls on the same behaviour. A small checker registers itself, counts its runs,
 * logs its id and may ask to go quiet at the end of each run. The tests then move, switch off,
 * reparent or destroy objects and count how many checks follow. Most timings assume the default
 * frame of 0.02 s, so a period of 0.2 s is ten frames, and frame counts are chosen to end between
 * due times or just on one.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KitTestWorld.h"
#include "engine/core/Time.h"
#include "kit/proximity/ProximityChecks.h"

namespace {

using kit::ProximityChecks;
using kittest::KitWorld;
using kittest::SceneObject;
using kittest::Vec2;

// One list for all checkers, in the order they ran. It outlives each test, so the fixture clears
// it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Checks itself against a target; goes quiet after each check when it has a
// quiet radius. Tock is a plain repeated call to compare with.
class Checker : public engine::Behaviour {
public:
    std::string id = "C";
    float quietRadius = NAN;  // none: it never goes quiet
    int checks = 0, tocks = 0;
    ProximityChecks::Id check;
    std::function<void()> onCheck;

    void Begin(const SceneObject* target, float first, float period) {
        // The id is kept because a running check must name itself when it asks to go quiet. The
        // cast in the callback is valid since the owner passed in is this very checker.
        check =
            ProximityChecks::For(GetWorld()).Repeat(*this, target, first, period, [](engine::Behaviour& b) {
                static_cast<Checker&>(b).Check();
            });
    }
    void Check() {
        ++checks;
        Log().push_back(id);
        // Runs before the quiet radius is read, so a hook can decide whether this same check goes
        // quiet.
        if (onCheck) onCheck();
        if (!std::isnan(quietRadius)) ProximityChecks::For(GetWorld()).QuietBeyond(check, quietRadius);
    }
    void Tock() { ++tocks; }
};

class ProximityChecksTest : public KitWorld {
protected:
    ProximityChecksTest() { Log().clear(); }

    Checker* MakeChecker(const std::string& name, Vec2 at, SceneObject* parent = nullptr) {
        SceneObject* o = Object(name, at, 0, parent);
        auto* c = o->Add<Checker>();
        c->id = name;
        return c;
    }
    ProximityChecks& Checks() { return ProximityChecks::For(world); }
};

TEST_F(ProximityChecksTest, TheyRunOnTheFramesARepeatedCallWould) {
    struct Case {
        float first, period, dt;
        int startFrame;
    };
    const Case cases[] = {
        {1, 1, 1.f / 60, 0}, {1, 1, 1.f / 60, 7}, {0.5f, 0.25f, 0.02f, 3}, {0, 0.3f, 1.f / 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.first << "/" << c.period << "/" << c.dt << " from " << c.startFrame);
        SceneObject* target = Object("Target", {0, 0});
        Checker* a = MakeChecker("A", {1, 0});
        // Shifts the start by some frames, so that agreement does not depend on beginning at frame
        // 0.
        Frames(c.startFrame + 1, c.dt);
        a->Begin(target, c.first, c.period);
        // Started right after the check with the same first delay and period, so both have the
        // same due times.
        a->CallRepeating(&Checker::Tock, c.first, c.period);
        int mismatches = 0;
        for (int i = 0; i < 400; ++i) {
            Frames(1, c.dt);
            // Compared after each frame, not just at the end: a check that ran one frame early or
            // late would leave equal totals but still count here.
            mismatches += a->checks != a->tocks;
        }
        EXPECT_GT(a->checks, 3);
        EXPECT_EQ(mismatches, 0);
        world.Destroy(a->Object());
        world.Destroy(target);
        Frames(1, c.dt);
    }
}

// Whatever is done to the owner, its checks run as often as its own
// repeated call, quiet or not (a quiet one is given a near target).
struct LifeCase {
    // Also becomes part of the generated test's name, so it must be unique in its table and hold
    // only letters, digits or underscores.
    const char* name;
    std::function<void(engine::World&, Checker&)> act;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << c.name;
}

class ProximityChecksLife : public ProximityChecksTest, public testing::WithParamInterface<LifeCase> {};

TEST_P(ProximityChecksLife, TheyLiveAsLongAsARepeatedCall) {
    // In the second pass the checker sits 3 units from the target, well within 50, so being quiet
    // must not cost it a single run.
    for (float quiet : {NAN, 50.f}) {
        SCOPED_TRACE(std::isnan(quiet) ? "never quiet" : "quiet beyond 50");
        SceneObject* target = Object("Target", {0, 0});
        SceneObject* parent = Object("Parent", {0, 0});
        Checker* a = MakeChecker("A", {3, 0}, parent);
        a->quietRadius = quiet;
        Frames(1);
        a->Begin(target, 0.1f, 0.1f);
        a->CallRepeating(&Checker::Tock, 0.1f, 0.1f);
        engine::Ref<Checker> alive = a;
        // 0.14 s: one run at 0.1 s is done and the next is not yet due, so the change falls
        // between two runs.
        Frames(7);
        GetParam().act(world, *a);
        Frames(10);
        // Undoes the cases that switched an object off, to see whether both kinds of call resume
        // alike. A destroyed checker gives null here and is skipped, and a component switched off
        // by itself stays off.
        for (SceneObject* o : {parent, alive ? alive->Object() : nullptr})
            if (engine::Ref<SceneObject>(o)) o->SetActive(true);
        Frames(20);
        if (alive) {
            EXPECT_EQ(alive->checks, alive->tocks);
        }
        world.Destroy(parent);
        world.Destroy(target);
        // The time scale is set through a static call and would carry over into the next pass. It
        // also has to be running again for the frames that follow, in which the destroyed owner's
        // check must disappear.
        engine::Time::SetTimeScale(1);
        Frames(12);
        EXPECT_EQ(Checks().Count(), 0u);
    }
}

const LifeCase kLifeCases[] = {
    {"Untouched", [](engine::World&, Checker&) {}},
    {"SwitchedOff", [](engine::World&, Checker& a) { a.SetEnabled(false); }},
    {"ObjectSwitchedOff", [](engine::World&, Checker& a) { a.Object()->SetActive(false); }},
    {"ParentSwitchedOff", [](engine::World&, Checker& a) { a.Object()->Parent()->SetActive(false); }},
    {"CallsCancelled", [](engine::World&, Checker& a) { a.CancelAllCalls(); }},
    {"TimeStopped", [](engine::World&, Checker&) { engine::Time::SetTimeScale(0); }},
    {"TimeHalved", [](engine::World&, Checker&) { engine::Time::SetTimeScale(0.5f); }},
    {"ComponentDestroyed", [](engine::World& w, Checker& a) { w.DestroyComponent(&a); }},
    {"ObjectDestroyed", [](engine::World& w, Checker& a) { w.Destroy(a.Object()); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProximityChecksLife, testing::ValuesIn(kLifeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProximityChecksTest, AnInactiveOwnerGetsNoChecks) {
    Checker* a = MakeChecker("A", {0, 0});
    Frames(1);
    a->Object()->SetActive(false);
    // Begun while the object is off, so nothing is registered, and switching the object on
    // afterwards does not make up for it.
    a->Begin(nullptr, 0, 0.1f);
    a->Object()->SetActive(true);
    Frames(20);
    EXPECT_EQ(a->checks, 0);
    EXPECT_EQ(Checks().Count(), 0u);
}

// A check that went quiet beyond 30 and how far the target then is: within
// the radius it must run; well beyond, it must not.
TEST_F(ProximityChecksTest, AQuietCheckRunsWhileTheTargetIsWithinItsRadius) {
    struct Case {
        Vec2 target;
        bool runs;
    };
    // The edge itself counts as within: 30 runs. (21, 21) is about 29.7 away and runs too, which a
    // test on the sum of the axes would miss. The nearest case that must stay quiet is 32.5, so
    // nothing is demanded between 30 and that.
    const Case cases[] = {{{0, 0}, true},     {{29.9f, 0}, true},   {{30, 0}, true},     {{0, -30}, true},
                          {{21, 21}, true},   {{-30, 0}, true},     {{32.5f, 0}, false}, {{0, 40}, false},
                          {{-200, 5}, false}, {{1e6f, 1e6f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y);
        // Starts about 707 units away, so the check is quiet by distance before the target is
        // moved to the case's place.
        SceneObject* target = Object("Target", {500, 500});
        Checker* a = MakeChecker("A", {0, 0});
        a->quietRadius = 30;
        Frames(1);
        a->Begin(target, 0.5f, 0.5f);
        Frames(30);  // the first check always runs, then it is quiet
        ASSERT_EQ(a->checks, 1);
        EXPECT_TRUE(Checks().IsQuiet(a->check));
        target->SetLocalPosition({c.target.x, c.target.y, 0});
        // From 0.6 s to 1.6 s, which takes in the due times at 1.0 and 1.5 s.
        Frames(50);
        EXPECT_EQ(a->checks > 1, c.runs);
        world.Destroy(a->Object());
        world.Destroy(target);
        Frames(1);
    }
}

// A quiet check far from the target runs again once something about its
// object changes, and only then.
struct ChangeCase {
    const char* name;
    std::function<void(engine::World&, Checker&)> act;
    // True if the change must bring exactly one more check, false if it must bring none.
    bool runs;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

// Has no behaviour of its own; it is there to be added, switched off or destroyed on the checker's
// object.
class Sibling : public engine::Behaviour {};

class ProximityChecksChange : public ProximityChecksTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ProximityChecksChange, AQuietCheckRunsAgainOnceItsObjectChanges) {
    SceneObject* target = Object("Target", {0, 0});
    SceneObject* parent = Object("Parent", {100, 0});
    Object("OtherParent", {200, 0});
    Object("Bystander", {100, 0});
    Checker* a = MakeChecker("A", {0, 0}, parent);
    a->Object()->Add<Sibling>();
    a->quietRadius = 30;
    Frames(1);
    a->Begin(target, 0.2f, 0.2f);
    // 0.3 s: the first check ran at 0.2 s and went quiet. The next ten frames hold only the due
    // time at 0.4 s, so a woken check can run once at most.
    Frames(15);
    ASSERT_EQ(a->checks, 1);
    GetParam().act(world, *a);
    Frames(10);
    const int expected = GetParam().runs ? 2 : 1;
    EXPECT_EQ(a->checks, expected);
    // Quiet again after that run, and it stays so.
    Frames(30);
    EXPECT_EQ(a->checks, expected);
}

const ChangeCase kChangeCases[] = {
    {"NothingDone", [](engine::World&, Checker&) {}, false},
    {"TargetMovedFarther",
     [](engine::World& w, Checker&) {
         // From 100 to 150 units away: a target that moves but stays out of range wakes nothing.
         w.FindByName("Target")->SetLocalPosition({-50, 0, 0});
     },
     false},
    {"AnotherObjectMoved",
     [](engine::World& w, Checker&) {
         w.FindByName("Bystander")->SetLocalPosition({1, 1, 0});
     },
     false},
    {"MovedALittle",
     [](engine::World&, Checker& a) {
         // Still about 101 units from the target, so the run that follows comes from the change
         // and not from nearness.
         a.Object()->SetLocalPosition({1, 0, 0});
     },
     true},
    {"ParentMoved",
     [](engine::World&, Checker& a) {
         a.Object()->Parent()->SetLocalPosition({101, 0, 0});
     },
     true},
    {"Reparented", [](engine::World& w, Checker& a) { a.Object()->SetParent(w.FindByName("OtherParent")); },
     true},
    {"SiblingSwitchedOff", [](engine::World&, Checker& a) { a.Object()->Get<Sibling>()->SetEnabled(false); },
     true},
    {"ComponentAdded", [](engine::World&, Checker& a) { a.Object()->Add<Sibling>(); }, true},
    {"SiblingDestroyed", [](engine::World& w, Checker& a) { w.DestroyComponent(a.Object()->Get<Sibling>()); },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProximityChecksChange, testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProximityChecksTest, AfterReparentingTheNewParentIsWatched) {
    SceneObject* target = Object("Target", {0, 0});
    SceneObject* oldParent = Object("Old", {100, 0});
    SceneObject* newParent = Object("New", {200, 0});
    Checker* a = MakeChecker("A", {0, 0}, oldParent);
    a->quietRadius = 30;
    Frames(1);
    a->Begin(target, 0.2f, 0.2f);
    Frames(15);
    a->Object()->SetParent(newParent);
    Frames(10);
    ASSERT_EQ(a->checks, 2);
    // Puts the old parent right at the target, a move that would wake the check if it were still
    // watched.
    oldParent->SetLocalPosition({0, 0, 0});
    Frames(10);
    EXPECT_EQ(a->checks, 2) << "the old parent no longer carries it";
    newParent->SetLocalPosition({250, 0, 0});
    Frames(10);
    EXPECT_EQ(a->checks, 3);
}

TEST_F(ProximityChecksTest, AnObjectMovedByItsBodyIsCheckedEveryTime) {
    Ground();
    SceneObject* target = Object("Target", {0, 0});
    // Falling changes only its height, so it stays about 100 units to the side, far beyond the
    // radius of 30. The five runs therefore come from the body moving it, not from the target
    // being near.
    Checker* a = MakeChecker("A", {100, 40});
    auto* body = a->Object()->Add<engine::Body>();
    body->gravityScale = 1;
    a->Object()->Add<engine::BoxCollider>()->size = {1, 1};
    a->quietRadius = 30;
    Frames(1);
    a->Begin(target, 0.2f, 0.2f);
    Frames(50);  // 1 s of falling: five checks
    EXPECT_EQ(a->checks, 5);
}

TEST_F(ProximityChecksTest, ADormantCheckWaitsForAChangeWhereverTheTargetIs) {
    SceneObject* target = Object("Target", {500, 0});
    Checker* a = MakeChecker("A", {0, 0});
    // No distance is below zero, so even a target on the very same spot does not wake it; only the
    // change of scale further down does.
    a->quietRadius = -1;
    Frames(1);
    a->Begin(target, 0.2f, 0.2f);
    Frames(15);
    target->SetLocalPosition({0, 0, 0});
    Frames(30);
    EXPECT_EQ(a->checks, 1);
    a->Object()->SetLocalScale({2, 2, 1});
    Frames(10);
    EXPECT_EQ(a->checks, 2);
}

// Checks due together run in the order they were added, whichever of them
// went quiet and came back.
TEST_F(ProximityChecksTest, TheyRunInTheOrderTheyWereAdded) {
    SceneObject* target = Object("Target", {0, 0});
    std::vector<Checker*> all;
    for (int i = 0; i < 8; ++i) {
        // Odd ones stand at 100, even ones at 0, 4, 8 and 12. Numbers 0, 3 and 6 never go quiet,
        // so of the rest 1, 5 and 7 sleep far off while 2 and 4 are quiet but near. Coming back
        // must not put the sleepers behind the others.
        Checker* c = MakeChecker("C" + std::to_string(i), {i % 2 ? 100.f : 2.f * i, 0});
        c->quietRadius = i % 3 == 0 ? NAN : 30.f;
        all.push_back(c);
    }
    Frames(1);
    for (Checker* c : all) c->Begin(target, 0.2f, 0.2f);
    Frames(15);
    Log().clear();
    // Everyone near now: the quiet ones come back among the others.
    for (Checker* c : all) c->Object()->SetLocalPosition({1, 0, 0});
    // Covers a single due time, at 0.4 s, so each id must appear once.
    Frames(10);
    std::vector<std::string> expected;
    for (Checker* c : all) expected.push_back(c->id);
    EXPECT_EQ(Log(), expected);
}

// B is near the target (so it runs though quiet) and goes quiet only every
// other time; A, due with it but first, moves B's object each time: B still
// runs once per due time.
TEST_F(ProximityChecksTest, ACheckWokenBeforeItsTurnRunsOnce) {
    SceneObject* target = Object("Target", {0, 0});
    Checker* a = MakeChecker("A", {1, 0});
    Checker* b = MakeChecker("B", {5, 0});
    float nudge = 0;
    // The nudge grows by 0.01 at each run, so the position really differs each time: 5.01, then
    // 5.02.
    a->onCheck = [&] { b->Object()->SetLocalPosition({5 + (nudge += 0.01f), 0, 0}); };
    // The count has already gone up when this runs, so odd runs go quiet and even ones do not.
    b->onCheck = [&] { b->quietRadius = b->checks % 2 ? 30.f : NAN; };
    Frames(1);
    a->Begin(target, 0.2f, 0.2f);
    b->Begin(target, 0.2f, 0.2f);
    Frames(50);  // 1 s: five due times
    EXPECT_EQ(a->checks, 5);
    EXPECT_EQ(b->checks, 5);
}

TEST_F(ProximityChecksTest, NothingIsKeptOfChecksThatWent) {
    SceneObject* target = Object("Target", {0, 0});
    SceneObject* crowd = Object("Crowd", {1000, 0});
    for (int i = 0; i < 500; ++i) {
        // Positions are relative to the crowd, so they stand from 1000 to 1499, all out of range
        // and quiet after their first run.
        Checker* c = MakeChecker("C", {static_cast<float>(i), 0}, crowd);
        c->quietRadius = 30;
    }
    Frames(1);
    for (Checker* c : world.FindAll<Checker>()) c->Begin(target, 0.2f, 0.2f);
    Frames(15);
    EXPECT_EQ(Checks().Count(), 500u);
    world.Destroy(crowd);
    // A check elsewhere notices they are gone.
    Checker* other = MakeChecker("Other", {0, 0});
    Frames(1);
    other->Begin(target, 0.1f, 0.1f);
    Frames(10);
    // Only the newcomer is left: the 500 quiet checks must be dropped although none of them came
    // due by nearness.
    EXPECT_EQ(Checks().Count(), 1u);
}

}  // namespace
