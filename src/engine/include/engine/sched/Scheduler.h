#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/sched/Sequence.h"
#include "engine/sched/TimerQueue.h"

namespace engine {

class Behaviour;

// One scheduler for timed sequences, delayed and repeated calls and plain
// timers: queues by due time (game time and real time), slots reused so
// that a resume allocates nothing.
class Scheduler {
public:
    ~Scheduler();

    SequenceId Start(Behaviour& owner, Sequence seq);
    void Stop(SequenceId id);
    bool IsRunning(SequenceId id) const;

    void ScheduleCall(Behaviour& owner, const MemberCall& call, double delay, double period);
    void CancelCall(const Behaviour& owner, const MemberCall& call);
    void CancelCalls(const Behaviour& owner);
    bool IsCallPending(const Behaviour& owner, const MemberCall& call) const;

    // A plain timer on any engine object; dropped when the object is gone.
    using TimerFn = void (*)(EngineObject* target, uint64_t data);
    void After(double delay, EngineObject& target, TimerFn fn, uint64_t data);
    // A plain timer that fires `first` seconds from now and then every
    // `period`, on the same due times a repeated call would have, until fn
    // returns false or the object is gone.
    using RepeatFn = bool (*)(EngineObject* target, uint64_t data);
    void Every(double first, double period, EngineObject& target, RepeatFn fn, uint64_t data);
    double GameNow() const { return gameNow_; }

    // Called by the awaitables of the running sequence.
    void WaitGame(uint32_t slot, double seconds);
    void WaitReal(uint32_t slot, double seconds);
    void WaitNextFrame(uint32_t slot);
    void WaitPredicate(uint32_t slot, const std::function<bool()>* pred);

    // Runs everything due. Work scheduled while running waits for the next frame.
    void Run(double gameNow, double realNow);
    void Clear();
    void SetNow(double gameNow, double realNow) {
        gameNow_ = gameNow;
        realNow_ = realNow;
    }
    // Called as a frame starts: NextFrame waits asked for before it end in its Run.
    void BeginFrame(double gameNow, double realNow) {
        SetNow(gameNow, realNow);
        ++frame_;
    }

    size_t LiveSequences() const { return liveSequences_; }

private:
    enum class Kind : uint8_t { Sequence, Call, Timer };
    struct SeqSlot {
        Sequence::Handle handle;
        Ref<Behaviour> owner;
        uint32_t objectEpoch = 0;
        uint32_t ownerEpoch = 0;
        uint32_t gen = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        const std::function<bool()>* predicate = nullptr;
    };
    struct CallSlot {
        MemberCall call;
        Ref<EngineObject> target;
        TimerFn timer = nullptr;
        RepeatFn repeat = nullptr;
        uint64_t data = 0;
        Ref<Behaviour> owner;
        uint32_t objectEpoch = 0;
        uint32_t ownerEpoch = 0;
        double period = -1;
        uint32_t gen = 1;
        uint32_t prevOfOwner = 0, nextOfOwner = 0;  // the owner's calls, so cancelling scans only those
        bool live = false;
        bool linked = false;
    };
    using Entry = TimerQueue::Entry;
    void Push(TimerQueue& queue, double due, uint32_t slot, uint32_t gen, Kind kind);
    void PushTimer(double delay, double period, EngineObject& target, TimerFn once, RepeatFn repeat,
                   uint64_t data);
    void RunQueue(TimerQueue& queue, double now, uint64_t limit);
    bool SequenceValid(const SeqSlot& s) const;
    bool CallValid(const CallSlot& s) const;
    void Resume(uint32_t slot);
    void KillSequence(uint32_t slot);
    void FreeCall(uint32_t slot);
    void LinkToOwner(uint32_t slot, Behaviour& owner);
    void UnlinkFromOwner(uint32_t slot);
    uint32_t AllocSeq();
    uint32_t AllocCall();

    struct FrameWait {
        uint32_t slot;
        uint32_t gen;
        uint64_t frame;  // the frame it was asked in
    };

    TimerQueue gameQueue_, realQueue_;
    std::vector<Entry> deferred_;
    std::vector<FrameWait> nextFrame_, nextFrameRunning_;
    std::vector<std::pair<uint32_t, uint32_t>> polled_;
    std::vector<SeqSlot> seqs_ = std::vector<SeqSlot>(1);
    std::vector<CallSlot> calls_ = std::vector<CallSlot>(1);
    std::vector<uint32_t> freeSeqs_, freeCalls_;
    uint64_t order_ = 0;
    double gameNow_ = 0, realNow_ = 0;
    uint64_t frame_ = 0;
    size_t liveSequences_ = 0;
};

}  // namespace engine
