/*
 * Steps an engine World frame by frame and checks when sequences (coroutines), delayed calls and
 * repeated calls run, and what ends them. The helper sequences and the Caller behaviour write
 * lines to a shared journal, many stamped with the frame number, and the tests compare that
 * journal with the lines they expect. The journal and the log outlive a test, so the fixture
 * clears them first. The stamps also depend on a new World starting the frame count again at 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "CoreProbe.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;
using coretest::CoreProbe;
using coretest::Journal;
using coretest::JournalOf;
using coretest::MakeProbe;
using coretest::Note;
using Lines = std::vector<std::string>;

namespace {

std::string At(const std::string& what) {
    return what + "@" + std::to_string(Time::FrameCount());
}

// The text is taken by value because the coroutine outlives the call that made it; a reference to
// a temporary would dangle after the first wait. The stamp is made on resuming, so it shows that
// frame.
Sequence NoteAfter(double seconds, std::string what) {
    co_await WaitSeconds(seconds);
    Note(At(what));
}

Sequence NoteAfterReal(double seconds, std::string what) {
    co_await WaitRealSeconds(seconds);
    Note(At(what));
}

Sequence NoteEvery(double seconds, std::string what) {
    for (;;) {
        co_await WaitSeconds(seconds);
        Note(what);
    }
}

Sequence NoteEachFrame(std::string what) {
    for (;;) {
        Note(At(what));
        co_await NextFrame{};
    }
}

// Reads the flag through a pointer at each poll, so the caller's bool must stay alive for as long
// as the sequence can run.
Sequence NoteWhen(const bool* flag, std::string what) {
    co_await WaitUntil([flag] { return *flag; });
    Note(At(what));
}

// The wait comes first so that the exception leaves the coroutine while a frame is running, not
// inside StartSequence.
Sequence Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

Sequence CheckRefAfterWait(Ref<SceneObject> other) {
    co_await WaitSeconds(0.1);
    Note(other ? "still there" : "gone");
}

// A behaviour with the calls the scheduler tests schedule on themselves.
class Caller : public CoreProbe {
public:
    Caller() { recordCalls = false; }
    int again = 0;
    // Schedules itself again from inside its own run. The new call has to wait for the next frame,
    // or a zero delay would keep one frame running forever.
    void Again() {
        ++again;
        CallLater(&Caller::Again, 0);
    }
    // Cancels the repeating call it is running in, then schedules a different one, which that
    // cancel must not swallow.
    void Replace() {
        Note("Replace");
        CancelCall(&Caller::Replace);
        CallLater(&CoreProbe::Tick, 0.1f);
    }
    Sequence ZeroWaits() {
        for (;;) {
            Note(At("zero"));
            co_await WaitSeconds(0);
        }
    }
    // The stop arrives while the coroutine is still executing, so it cannot be torn down there; it
    // runs on to its next co_await, and "after" is never written.
    Sequence StopsItself() {
        Note("before");
        StopAllSequences();
        co_await NextFrame{};
        Note("after");
    }
};

class CoreScheduler : public ::testing::Test {
protected:
    // Leftover lines from an earlier test could fail a comparison of the whole journal or stand in
    // for the expected error in the log.
    void SetUp() override {
        Journal().clear();
        Log::SetQuiet(true);
        Log::ClearRecent();
    }
    void TearDown() override { Log::SetQuiet(false); }

    Caller* MakeCaller(World& w, const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = w.CreateObject(name, parent);
        auto* c = o->Add<Caller>();
        c->id = name;
        return c;
    }
    static void Run(World& w, int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) w.Frame(dt);
    }
};

// What happens to a behaviour's sequence, delayed call and repeated call
// (and to its frame steps) when something is done to it 0.04 s in; 0.5 s are run.
struct ScheduleCase {
    const char* name;
    std::function<void(World&, Caller&)> act;
    size_t loops, ticks, tocks;
    // Whether frame steps were counted at some point after the act, which includes the time after
    // the objects are turned back on.
    bool framesAfterAct;
};

void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.name;
}

class CoreScheduleAgainst : public CoreScheduler, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(CoreScheduleAgainst, Outcome) {
    const ScheduleCase& c = GetParam();
    World w;
    Caller* a = MakeCaller(w, "A", w.CreateObject("Parent"));
    // The act may destroy the behaviour, so the last check goes through a Ref, which turns empty,
    // before it touches the object.
    Ref<Caller> alive = a;
    a->StartSequence(NoteEvery(0.1, "loop"));
    a->CallLater(&CoreProbe::Tick, 0.3f);
    a->CallRepeating(&CoreProbe::Tock, 0.1f, 0.1f);
    Run(w, 2);
    c.act(w, *a);
    int framesBefore = a->frames;
    Run(w, 8);
    // Turning the objects back on later does not bring anything back.
    for (const char* path : {"Parent", "Parent/A"})
        if (SceneObject* o = w.FindByPath(path)) o->SetActive(true);
    Run(w, 15);
    EXPECT_EQ(JournalOf("loop").size(), c.loops);
    EXPECT_EQ(JournalOf("A.Tick").size(), c.ticks);
    EXPECT_EQ(JournalOf("A.Tock").size(), c.tocks);
    EXPECT_EQ(alive && alive->frames > framesBefore, c.framesAfterAct);
}

// Left alone, the loop and Tock run at 0.1, 0.2, 0.3, 0.4 and 0.5 s and Tick at 0.3 s, hence 5, 1,
// 5. Halved time gives 0.04 s plus 23 frames of 0.01 s, 0.27 s in all: two loops, two Tocks and no
// Tick. Disabling a behaviour stops its frame steps but not its scheduled work; deactivating its
// object or the parent drops that work for good, while frame steps resume on reactivation.
const ScheduleCase kScheduleCases[] = {
    {"Untouched", [](World&, Caller&) {}, 5, 1, 5, true},
    {"BehaviourDisabled", [](World&, Caller& a) { a.SetEnabled(false); }, 5, 1, 5, false},
    {"ObjectDeactivated", [](World&, Caller& a) { a.Object()->SetActive(false); }, 0, 0, 0, true},
    {"ParentDeactivated", [](World&, Caller& a) { a.Object()->Parent()->SetActive(false); }, 0, 0, 0, true},
    {"ObjectDestroyed", [](World& w, Caller& a) { w.Destroy(a.Object()); }, 0, 0, 0, false},
    {"ParentDestroyed", [](World& w, Caller& a) { w.Destroy(a.Object()->Parent()); }, 0, 0, 0, false},
    {"BehaviourDestroyed", [](World& w, Caller& a) { w.DestroyComponent(&a); }, 0, 0, 0, false},
    {"SequencesStopped", [](World&, Caller& a) { a.StopAllSequences(); }, 0, 1, 5, true},
    {"CallsCancelled", [](World&, Caller& a) { a.CancelAllCalls(); }, 5, 0, 0, true},
    {"OneCallCancelled", [](World&, Caller& a) { a.CancelCall(&CoreProbe::Tock); }, 5, 1, 0, true},
    {"TimeStopped", [](World&, Caller&) { Time::SetTimeScale(0); }, 0, 0, 0, true},
    {"TimeHalved", [](World&, Caller&) { Time::SetTimeScale(0.5f); }, 2, 0, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, CoreScheduleAgainst, ::testing::ValuesIn(kScheduleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreScheduler, WaitsEndOnTheFrameTheirTimeIsReached) {
    struct Case {
        float dt;
        double wait;
        uint64_t frame;
    };
    for (Case c : {Case{0.02f, 1.0, 50}, Case{1 / 60.f, 1.0, 60}, Case{0.02f, 0.5, 25}, Case{0.1f, 0.3, 3},
                   Case{0.02f, 0.01, 1}, Case{1 / 30.f, 1.5, 45}}) {
        Journal().clear();
        World w;
        Caller* a = MakeCaller(w, "A");
        a->StartSequence(NoteAfter(c.wait, "game"));
        a->StartSequence(NoteAfterReal(c.wait, "real"));
        Run(w, static_cast<int>(c.frame) + 3, c.dt);
        EXPECT_EQ(Journal(), (Lines{"game@" + std::to_string(c.frame), "real@" + std::to_string(c.frame)}))
            << c.wait << " s in frames of " << c.dt;
    }
}

// Game time stands still for 100 frames while the real wait ends on frame 5. Once the scale is 1
// again, Tick's 0.05 s is passed on frame 103 and the game wait's 0.1 s is reached on frame 105.
TEST_F(CoreScheduler, RealTimeWaitsIgnoreTheTimeScale) {
    World w;
    Caller* a = MakeCaller(w, "A");
    Time::SetTimeScale(0);
    a->StartSequence(NoteAfter(0.1, "game"));
    a->StartSequence(NoteAfterReal(0.1, "real"));
    a->CallLater(&CoreProbe::Tick, 0.05f);
    Run(w, 100);
    EXPECT_EQ(Journal(), Lines{"real@5"});
    Time::SetTimeScale(1);
    Run(w, 5);
    EXPECT_EQ(Journal(), (Lines{"real@5", "A.Tick", "game@105"}));
}

TEST_F(CoreScheduler, StartRunsUpToTheFirstWait) {
    World w;
    Caller* a = MakeCaller(w, "A");
    SequenceId id = a->StartSequence(NoteEachFrame("tick"));
    EXPECT_EQ(Journal(), Lines{"tick@0"});
    EXPECT_TRUE(w.GetScheduler().IsRunning(id));
    Run(w, 2);
    EXPECT_EQ(Journal(), (Lines{"tick@0", "tick@1", "tick@2"}));
    a->StopSequence(id);
    EXPECT_FALSE(w.GetScheduler().IsRunning(id));
    Run(w, 2);
    EXPECT_EQ(Journal().size(), 3u);
    a->StopSequence(id);  // stopping twice is harmless
}

TEST_F(CoreScheduler, NextFrameMeansTheNextFrame) {
    World w;
    Caller* a = MakeCaller(w, "A");
    // The frames counter already includes the current step when onFrame runs, so 2 means frame 2;
    // the new sequence writes then and must not resume until frame 3.
    a->onFrame = [](CoreProbe& self) {
        if (self.frames == 2) self.StartSequence(NoteEachFrame("fromFrame"));
    };
    a->onStart = [](CoreProbe& self) { self.StartSequence(NoteEachFrame("fromStart")); };
    Run(w, 4);
    EXPECT_EQ(JournalOf("fromFrame"), (Lines{"fromFrame@2", "fromFrame@3", "fromFrame@4"}));
    EXPECT_EQ(JournalOf("fromStart"), (Lines{"fromStart@1", "fromStart@2", "fromStart@3", "fromStart@4"}));
}

TEST_F(CoreScheduler, ZeroDelaysInsideCallsWaitForTheNextFrame) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->CallLater(&Caller::Again, 0);
    a->StartSequence(a->ZeroWaits());
    Run(w, 10);
    EXPECT_EQ(a->again, 10);
    EXPECT_EQ(JournalOf("zero").size(), 11u);  // once at start, then once per frame
    EXPECT_EQ(JournalOf("zero").back(), "zero@10");
}

// Negative and NaN waits end in the first frame, not inside StartSequence, hence @1. A NaN
// compares false with everything and could otherwise wait forever, and 1e300 must not turn into an
// early due time.
TEST_F(CoreScheduler, MeaninglessWaitsEndAtOnce) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->StartSequence(NoteAfter(-5, "negative"));
    a->StartSequence(NoteAfter(std::nan(""), "nan"));
    a->StartSequence(NoteAfterReal(std::nan(""), "realnan"));
    a->StartSequence(NoteAfter(1e300, "never"));
    Run(w, 3);
    EXPECT_EQ(Journal(), (Lines{"negative@1", "nan@1", "realnan@1"}));
}

TEST_F(CoreScheduler, RepeatedCallsKeepTheirPeriod) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->CallRepeating(&CoreProbe::Tick, 0.5f, 0.25f);
    Run(w, 100);  // 2 s: at 0.5, 0.75, ..., 2.0
    EXPECT_EQ(JournalOf("A.Tick").size(), 7u);
    EXPECT_TRUE(a->IsCallPending(&CoreProbe::Tick));
    EXPECT_FALSE(a->IsCallPending(&CoreProbe::Tock));
    a->CancelCall(&CoreProbe::Tick);
    EXPECT_FALSE(a->IsCallPending(&CoreProbe::Tick));
    Run(w, 50);
    EXPECT_EQ(JournalOf("A.Tick").size(), 7u);
}

TEST_F(CoreScheduler, PeriodZeroRepeatsOncePerFrame) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->CallRepeating(&CoreProbe::Tick, 0, 0);
    Run(w, 5);
    EXPECT_EQ(JournalOf("A.Tick").size(), 5u);
}

// Replace runs at 0.1 s and Tick at 0.2 s. Without the cancel, these 0.4 s would show Replace
// again.
TEST_F(CoreScheduler, ACallThatCancelsItselfCanScheduleAnother) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->CallRepeating(&Caller::Replace, 0.1f, 0.1f);
    Run(w, 20);
    EXPECT_EQ(Journal(), (Lines{"Replace", "A.Tick"}));
}

TEST_F(CoreScheduler, CancelOnlyTouchesItsOwnBehaviour) {
    World w;
    Caller* a = MakeCaller(w, "A");
    Caller* b = MakeCaller(w, "B");
    a->CallLater(&CoreProbe::Tick, 0.1f);
    b->CallLater(&CoreProbe::Tick, 0.1f);
    a->CancelCall(&CoreProbe::Tick);
    EXPECT_TRUE(b->IsCallPending(&CoreProbe::Tick));
    Run(w, 10);
    EXPECT_EQ(Journal(), Lines{"B.Tick"});
}

TEST_F(CoreScheduler, WaitUntilPollsEveryFrame) {
    World w;
    Caller* a = MakeCaller(w, "A");
    bool flag = false;
    a->StartSequence(NoteWhen(&flag, "when"));
    Run(w, 3);
    EXPECT_TRUE(Journal().empty());
    flag = true;
    Run(w, 1);
    EXPECT_EQ(Journal(), Lines{"when@4"});
    a->StartSequence(NoteWhen(&flag, "ready"));  // already true: no wait at all
    EXPECT_EQ(Journal().back(), "ready@4");
}

TEST_F(CoreScheduler, SequenceThatStopsItselfEndsAtItsNextWait) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->StartSequence(a->StopsItself());
    a->StartSequence(NoteAfter(0.05, "later"));  // started after the stop: runs
    Run(w, 5);
    EXPECT_EQ(Journal(), (Lines{"before", "later@3"}));
    EXPECT_EQ(w.GetScheduler().LiveSequences(), 0u);
}

TEST_F(CoreScheduler, FailingSequenceIsLoggedAndEnds) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->StartSequence(Throws());
    Run(w, 2);
    EXPECT_EQ(w.GetScheduler().LiveSequences(), 0u);
    bool logged = false;
    for (const auto& l : Log::Recent()) logged |= l.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(CoreScheduler, NothingStartsOnAnInactiveObject) {
    World w;
    Caller* a = MakeCaller(w, "A");
    a->Object()->SetActive(false);
    // A refused start returns an id that tests false. The request is dropped, not put off: the
    // object is active again before the first frame and still nothing runs.
    EXPECT_FALSE(a->StartSequence(NoteAfter(0, "never")));
    a->CallLater(&CoreProbe::Tick, 0);
    a->Object()->SetActive(true);
    Run(w, 3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(w.GetScheduler().LiveSequences(), 0u);
}

TEST_F(CoreScheduler, SequencesSeeDestroyedObjectsAsEmpty) {
    World w;
    Caller* a = MakeCaller(w, "A");
    SceneObject* other = w.CreateObject("Other");
    a->StartSequence(CheckRefAfterWait(other));
    a->StartSequence(CheckRefAfterWait(a->Object()));
    w.Destroy(other);
    Run(w, 10);
    EXPECT_EQ(Journal(), (Lines{"gone", "still there"}));
}

TEST_F(CoreScheduler, DestroyedBehaviourStopsAtOnce) {
    World w;
    Caller* a = MakeCaller(w, "A");
    Caller* b = MakeCaller(w, "B");
    // Both are due in frame 1, the same frame in which b's step destroys a, so even work that is
    // about to run has to be dropped.
    a->CallLater(&CoreProbe::Tick, 0);
    a->StartSequence(NoteAfter(0, "sequence"));
    Ref<Caller> ra = a;
    b->onFrame = [ra](CoreProbe& self) {
        if (!ra) return;
        self.GetWorld().DestroyComponent(ra.Get());
        // Nor can it start anything new on its way out.
        EXPECT_FALSE(ra->StartSequence(NoteAfter(0, "late")));
        ra->CallLater(&CoreProbe::Tock, 0);
    };
    Run(w, 3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(w.GetScheduler().LiveSequences(), 0u);
}

TEST_F(CoreScheduler, DelayedDestroyFollowsGameTime) {
    World w;
    CoreProbe* a = MakeProbe(w, "A");
    w.Destroy(a->Object(), 0.1f);
    // This is 0.08 s of the 0.1 s delay; the ten frozen frames add nothing, and one more at normal
    // speed completes it.
    Run(w, 4);
    EXPECT_NE(w.FindByName("A"), nullptr);
    Time::SetTimeScale(0);
    Run(w, 10);
    EXPECT_NE(w.FindByName("A"), nullptr);
    Time::SetTimeScale(1);
    Run(w, 1);
    EXPECT_EQ(w.FindByName("A"), nullptr);
    EXPECT_EQ(w.ObjectCount(), 0u);
}

TEST_F(CoreScheduler, PendingWorkIsFreedWithTheWorld) {
    // Under the sanitizers this fails on a leaked or doubly freed sequence frame.
    World w;
    Caller* a = MakeCaller(w, "A");
    Caller* b = MakeCaller(w, "B");
    a->StartSequence(NoteAfter(100, "never"));
    a->StartSequence(NoteEachFrame("frame"));
    bool never = false;
    b->StartSequence(NoteWhen(&never, "never"));
    b->CallRepeating(&CoreProbe::Tick, 0, 1);
    // Ends b's sequence and call here. The two sequences of a stay suspended, one on a timer and
    // one on the next frame, and are left for the World's destructor to free.
    w.Destroy(b->Object());
    Run(w, 2);
    EXPECT_EQ(w.GetScheduler().LiveSequences(), 2u);
}

}  // namespace
