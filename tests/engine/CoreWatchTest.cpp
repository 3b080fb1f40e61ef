/*
 * Checks four services of a World: reports of changes to watched objects, timers that repeat
 * through the scheduler's Every, calls kept per owning behaviour, and object pools looked up by
 * name. A watch test changes an object and then takes the changes, which empties the report, so
 * the order of watching, acting and taking matters. The timer and call tests step the World and
 * count runs, in static variables or in the journal that CoreProbe writes to. The pool test
 * depends on which World is current.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreProbe.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"

using namespace engine;
using coretest::CoreProbe;

namespace {

// A watched object under a parent, with a probe; each case does one thing
// to them and says whether the watched object must be reported.
struct WatchCase {
    const char* name;
    std::function<void(World&, SceneObject& watched)> act;
    bool reported;
};

void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

class CoreWatch : public ::testing::TestWithParam<WatchCase> {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

// Taking the changes also empties the World's list, so a second call shows just what came after
// the first. Keys are compared, not pointers, because a reported object may already be deleted and
// its Ref empty.
std::vector<uint64_t> Keys(World& w) {
    std::vector<Ref<SceneObject>> changed;
    w.TakeWatchedChanges(changed);
    std::vector<uint64_t> keys;
    for (const Ref<SceneObject>& r : changed) keys.push_back(r.Key());
    return keys;
}

TEST_P(CoreWatch, ReportsWhatCanChangeTheObject) {
    const WatchCase& c = GetParam();
    World w;
    SceneObject* parent = w.CreateObject("Parent");
    SceneObject* o = w.CreateObject("Watched", parent);
    o->Add<CoreProbe>();
    // A frame passes before the watch begins, so that creating and starting the objects is over
    // and cannot count as a change.
    w.Frame(0.02f);
    w.Watch(*o);
    // Read before the act, which may delete the object.
    const uint64_t key = o->HandleKey();
    c.act(w, *o);
    std::vector<uint64_t> keys = Keys(w);
    if (c.reported)
        EXPECT_EQ(keys, std::vector<uint64_t>{key});
    else
        EXPECT_TRUE(keys.empty());
    // Handed out once: nothing more until the next change.
    EXPECT_TRUE(Keys(w).empty());
}

// What counts is a real change to the object's own state: setting the same position is none, and
// moving the parent leaves the local position alone. Switching the parent off does count, because
// it decides whether the child is active. Two moves before the report still give one entry.
const WatchCase kWatchCases[] = {
    {"NothingDone", [](World&, SceneObject&) {}, false},
    {"MovedThroughTheSetter",
     [](World&, SceneObject& o) {
         o.SetLocalPosition({1, 0, 0});
     },
     true},
    {"MovedTwice",
     [](World&, SceneObject& o) {
         o.SetLocalPosition({1, 0, 0});
         o.SetLocalPosition({2, 0, 0});
     },
     true},
    {"SetToWhereItIs", [](World&, SceneObject& o) { o.SetLocalPosition(o.localPosition); }, false},
    {"Rotated", [](World&, SceneObject& o) { o.SetRotationZ(30); }, true},
    {"Reparented", [](World& w, SceneObject& o) { o.SetParent(w.CreateObject("Other")); }, true},
    {"SwitchedOff", [](World&, SceneObject& o) { o.SetActive(false); }, true},
    {"ParentSwitchedOff", [](World&, SceneObject& o) { o.Parent()->SetActive(false); }, true},
    {"ComponentAdded", [](World&, SceneObject& o) { o.Add<CoreProbe>(); }, true},
    {"BehaviourSwitchedOff", [](World&, SceneObject& o) { o.Get<CoreProbe>()->SetEnabled(false); }, true},
    {"CallsCancelled", [](World&, SceneObject& o) { o.Get<CoreProbe>()->CancelAllCalls(); }, true},
    {"ComponentDestroyed", [](World& w, SceneObject& o) { w.DestroyComponent(o.Get<CoreProbe>()); }, true},
    {"Destroyed",
     [](World& w, SceneObject& o) {
         w.Destroy(&o);
         w.Frame(0.02f);
     },
     true},
    {"Unwatched",
     [](World& w, SceneObject& o) {
         w.Unwatch(o);
         o.SetLocalPosition({1, 0, 0});
     },
     false},
    {"WatchedTwiceUnwatchedOnce",
     [](World& w, SceneObject& o) {
         // The test itself has already watched the object once, so this makes two; watches are
         // counted, and one Unwatch leaves one in force.
         w.Watch(o);
         w.Unwatch(o);
         o.SetLocalPosition({1, 0, 0});
     },
     true},
    {"ParentMoved",
     [](World&, SceneObject& o) {
         o.Parent()->SetLocalPosition({1, 0, 0});
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CoreWatch, ::testing::ValuesIn(kWatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoreWatchGone, AnObjectDeletedAfterItsChangeIsReportedByAKeyThatNamesNoOther) {
    World w;
    SceneObject* o = w.CreateObject("Watched");
    w.Frame(0.02f);
    w.Watch(*o);
    const uint64_t key = o->HandleKey();
    o->SetLocalPosition({1, 0, 0});
    w.Destroy(o);
    w.Frame(0.02f);
    // Created after the first object's deletion, so it could take over the freed place; the keys
    // must differ all the same, or the old report would point at it.
    SceneObject* next = w.CreateObject("Next");
    std::vector<Ref<SceneObject>> changed;
    w.TakeWatchedChanges(changed);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].Get(), nullptr);
    EXPECT_EQ(changed[0].Key(), key);
    EXPECT_NE(next->HandleKey(), key);
}

// The frames at which a repeating timer and a repeated call started together
// run, for a few starts and periods.
TEST(CoreEvery, RunsOnTheFramesARepeatedCallWould) {
    struct Case {
        float first, period, dt;
    };
    const Case cases[] = {{1, 1, 1.f / 60}, {0.5f, 0.25f, 0.02f}, {0, 0.3f, 1.f / 30}, {0.1f, 0, 0.02f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.period << "/" << c.dt);
        World w;
        auto* probe = w.CreateObject("P")->Add<CoreProbe>();
        probe->recordCalls = false;
        w.Frame(c.dt);
        // Static so that the callback can reach it without a capture; it therefore outlives a
        // round of the loop and has to be cleared.
        static std::vector<uint64_t> timer;
        timer.clear();
        coretest::Journal().clear();
        std::vector<uint64_t> calls;
        probe->CallRepeating(&CoreProbe::Tick, c.first, c.period);
        w.GetScheduler().Every(
            c.first, c.period, *probe,
            [](EngineObject*, uint64_t) {
                timer.push_back(static_cast<uint64_t>(Time::FrameCount()));
                return true;
            },
            0);
        for (int i = 0; i < 200; ++i) {
            // A Tick adds to the journal, so growth during a frame means the call ran in it. This
            // needs the probe's other records to be off.
            size_t before = coretest::Journal().size();
            w.Frame(c.dt);
            if (coretest::Journal().size() > before)
                calls.push_back(static_cast<uint64_t>(Time::FrameCount()));
        }
        // Two empty lists would be equal too.
        EXPECT_FALSE(timer.empty());
        EXPECT_EQ(timer, calls);
    }
}

TEST(CoreEvery, StopsWhenItSaysSoOrItsObjectGoes) {
    World w;
    SceneObject* a = w.CreateObject("A");
    SceneObject* b = w.CreateObject("B");
    static int runsA, runsB;
    runsA = runsB = 0;
    // Returning false ends the timer, here on the third run. The timer on b keeps returning true,
    // so it takes the end of its object to stop it.
    w.GetScheduler().Every(
        0, 0.1, *a, [](EngineObject*, uint64_t) { return ++runsA < 3; }, 0);
    w.GetScheduler().Every(
        0, 0.1, *b, [](EngineObject*, uint64_t) { return ++runsB > 0; }, 0);
    for (int i = 0; i < 20; ++i) w.Frame(0.02f);
    EXPECT_EQ(runsA, 3);
    int before = runsB;
    EXPECT_GT(before, 3);
    w.Destroy(b);
    for (int i = 0; i < 20; ++i) w.Frame(0.02f);
    EXPECT_EQ(runsB, before);
}

// Calls of many behaviours scheduled in turns, some behaviours gone before
// the others cancel: each cancel touches only its own calls.
TEST(CoreOwnerCalls, CancellingAmongManyOwnersTouchesOnlyTheOwnersOwn) {
    Log::SetQuiet(true);
    World w;
    std::vector<CoreProbe*> probes;
    for (int i = 0; i < 6; ++i) {
        auto* p = w.CreateObject("P" + std::to_string(i))->Add<CoreProbe>();
        p->id = "P" + std::to_string(i);
        p->recordCalls = false;
        probes.push_back(p);
    }
    for (int round = 0; round < 3; ++round)
        for (CoreProbe* p : probes) {
            // The rounds go through the behaviours in turn, so one owner's calls lie between those
            // of others. The Ticks are due at 0.10, 0.11 and 0.12 s.
            p->CallLater(&CoreProbe::Tick, 0.1f + 0.01f * static_cast<float>(round));
            p->CallRepeating(&CoreProbe::Tock, 0.5f, 0.5f);
        }
    w.DestroyComponent(probes[1]);
    w.Destroy(probes[4]->Object());
    w.Frame(0.02f);
    probes[0]->CancelCall(&CoreProbe::Tick);
    probes[2]->CancelAllCalls();
    // A new owner takes freed slots; the lists of the others stay as they were.
    auto* late = w.CreateObject("Late")->Add<CoreProbe>();
    late->id = "Late";
    late->recordCalls = false;
    late->CallLater(&CoreProbe::Tick, 0.05f);
    probes[3]->CancelCall(&CoreProbe::Tock);
    EXPECT_FALSE(probes[0]->IsCallPending(&CoreProbe::Tick));
    EXPECT_TRUE(probes[0]->IsCallPending(&CoreProbe::Tock));
    EXPECT_FALSE(probes[2]->IsCallPending(&CoreProbe::Tock));
    EXPECT_TRUE(probes[3]->IsCallPending(&CoreProbe::Tick));
    EXPECT_FALSE(probes[3]->IsCallPending(&CoreProbe::Tock));
    EXPECT_TRUE(probes[5]->IsCallPending(&CoreProbe::Tick));
    EXPECT_TRUE(late->IsCallPending(&CoreProbe::Tick));
    coretest::Journal().clear();
    // The Tocks due at 0.5 s fall inside this stretch and their repeats at 1.0 s do not.
    for (int i = 0; i < 30; ++i) w.Frame(0.02f);  // to 0.62 s
    auto count = [](const std::string& line) {
        auto lines = coretest::JournalOf(line);
        return lines.size();
    };
    EXPECT_EQ(count("P0.Tick"), 0u);
    EXPECT_EQ(count("P0.Tock"), 3u);  // one from each round
    EXPECT_EQ(count("P1."), 0u);
    EXPECT_EQ(count("P2."), 0u);
    EXPECT_EQ(count("P3.Tick"), 3u);
    EXPECT_EQ(count("P3.Tock"), 0u);
    EXPECT_EQ(count("P4."), 0u);
    EXPECT_EQ(count("P5.Tick"), 3u);
    EXPECT_EQ(count("P5.Tock"), 3u);
    EXPECT_EQ(count("Late.Tick"), 1u);
    Log::SetQuiet(false);
}

TEST(CorePoolsPerWorld, EachWorldFindsItsOwnPool) {
    World a;
    ObjectPool* inA = Pools::Create("Bullet");
    {
        World b;
        // The pool calls name no World. While b is alive they act on b, so the same name gives a
        // second pool here; once b is gone, the name finds the pool of a again.
        ObjectPool* inB = Pools::Create("Bullet");
        EXPECT_NE(inA, inB);
        EXPECT_EQ(&inB->GetWorld(), &b);
        EXPECT_EQ(Pools::Find("Bullet"), inB);
    }
    EXPECT_EQ(Pools::Find("Bullet"), inA);
}

}  // namespace
