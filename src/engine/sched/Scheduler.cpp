/*
 * Runs coroutine sequences, member calls and plain timers from a game time queue, a real time
 * queue, a next-frame list and a list of polled predicates. The work sits in reusable slots, and a
 * queued record names its slot and generation, so records of freed slots are dropped when they
 * come up instead of being searched for. Owners can also void their work by raising an epoch,
 * which is compared before it runs. A resumed sequence files its next wait itself, through the
 * awaiters below.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Game time adds up float frame times, so a wait of exactly n frames would
// otherwise end a frame late.
constexpr double kDueSlack = 1e-5;
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle h) const {
    // Start puts the scheduler and slot into the promise before the first resume, so a wait works
    // only in a sequence started that way.
    h.promise().scheduler->WaitGame(h.promise().slot, seconds);
}
void WaitRealSeconds::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->WaitReal(h.promise().slot, seconds);
}
void NextFrame::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->WaitNextFrame(h.promise().slot);
}
void WaitUntil::await_suspend(Sequence::Handle h) const {
    // Only the address is passed on. The predicate lives in the suspended coroutine, so the
    // pointer must be dropped before that coroutine goes on or is destroyed.
    h.promise().scheduler->WaitPredicate(h.promise().slot, &predicate);
}

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    // Slot 0 is left out because index 0 means no slot. A running sequence is left alone, since a
    // coroutine must not be destroyed while it executes.
    for (uint32_t i = 1; i < seqs_.size(); ++i)
        if (seqs_[i].live && !seqs_[i].running) KillSequence(i);
    for (uint32_t i = 1; i < calls_.size(); ++i)
        if (calls_[i].live) FreeCall(i);
    gameQueue_.Clear();
    realQueue_.Clear();
    nextFrame_.clear();
    polled_.clear();
}

// Adding a slot can move the table, so references into it must be fetched again after a call that
// may start something.
uint32_t Scheduler::AllocSeq() {
    if (!freeSeqs_.empty()) {
        uint32_t s = freeSeqs_.back();
        freeSeqs_.pop_back();
        return s;
    }
    seqs_.emplace_back();
    return static_cast<uint32_t>(seqs_.size() - 1);
}

uint32_t Scheduler::AllocCall() {
    if (!freeCalls_.empty()) {
        uint32_t s = freeCalls_.back();
        freeCalls_.pop_back();
        return s;
    }
    calls_.emplace_back();
    return static_cast<uint32_t>(calls_.size() - 1);
}

void Scheduler::Push(TimerQueue& queue, double due, uint32_t slot, uint32_t gen, Kind kind) {
    // The order number rises with each push, which lets RunQueue tell older entries from those
    // added during the run.
    queue.Push(Entry{due, order_++, slot, gen, static_cast<uint8_t>(kind)});
}

SequenceId Scheduler::Start(Behaviour& owner, Sequence seq) {
    // From here on the scheduler owns the coroutine and has to destroy it, also when the start is
    // refused.
    Sequence::Handle h = seq.Release();
    if (!h) return {};
    SceneObject* obj = owner.Object();
    if (!obj || !obj->ActiveInHierarchy() || obj->IsDestroying()) {
        Log::Warn("sequence not started: object '", obj ? obj->name : std::string("?"), "' is inactive");
        h.destroy();
        return {};
    }
    uint32_t slot = AllocSeq();
    SeqSlot& s = seqs_[slot];
    s.handle = h;
    s.owner = &owner;
    // Both epochs are copied at the start; a later difference means the object's activation or the
    // owner's epoch has changed.
    s.objectEpoch = obj->ActivationEpoch();
    s.ownerEpoch = owner.SequenceEpoch();
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    s.predicate = nullptr;
    h.promise().slot = slot;
    h.promise().scheduler = this;
    ++liveSequences_;
    // The id is built before resuming because the sequence may finish at once and raise the
    // generation. The caller then holds an id that IsRunning reports as false.
    SequenceId id{slot, s.gen};
    // The first stretch, up to the first wait, runs inside this call.
    Resume(slot);
    return id;
}

bool Scheduler::SequenceValid(const SeqSlot& s) const {
    if (!s.live || s.stopRequested) return false;
    Behaviour* b = s.owner.Get();
    if (!b) return false;
    SceneObject* obj = b->Object();
    return obj && obj->ActivationEpoch() == s.objectEpoch && b->SequenceEpoch() == s.ownerEpoch;
}

void Scheduler::KillSequence(uint32_t slot) {
    SeqSlot& s = seqs_[slot];
    if (!s.live) return;
    // The sequence is stopping itself, directly or through code it called. It is only marked here,
    // and Resume frees it once control comes back.
    if (s.running) {
        s.stopRequested = true;
        return;
    }
    // The slot is emptied and given back before the coroutine is destroyed, because destructors of
    // its local variables may call into the scheduler again.
    Sequence::Handle h = s.handle;
    s.handle = {};
    s.live = false;
    s.predicate = nullptr;
    s.owner.Reset();
    // Voids old ids and records: one made for slot 3 with generation 5 no longer matches once the
    // slot is at 6.
    ++s.gen;
    freeSeqs_.push_back(slot);
    --liveSequences_;
    if (h) h.destroy();
}

void Scheduler::Resume(uint32_t slot) {
    SeqSlot& s = seqs_[slot];
    if (!SequenceValid(s)) {
        KillSequence(slot);
        return;
    }
    s.running = true;
    // Resuming ends the wait that the predicate belongs to, so its address must not be used again.
    s.predicate = nullptr;
    Sequence::Handle h = s.handle;
    h.resume();
    SeqSlot& after = seqs_[slot];  // the slot table may have grown meanwhile
    after.running = false;
    if (h.done()) {
        if (h.promise().error) {
            try {
                // Thrown again only to read its message; the failure is logged and ends this
                // sequence, not the frame.
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::Error("sequence failed: ", e.what());
            } catch (...) {
                Log::Error("sequence failed");
            }
        }
        // A finished sequence leaves by the same path as a stopped one. As running is already
        // false, KillSequence frees it instead of marking it again.
        after.stopRequested = true;
    }
    if (after.stopRequested) {
        after.stopRequested = false;
        KillSequence(slot);
    }
}

void Scheduler::Stop(SequenceId id) {
    if (!id || id.index >= seqs_.size()) return;
    // The slot may have been given to another sequence since, which must not be stopped by an old
    // id.
    if (seqs_[id.index].gen != id.gen) return;
    KillSequence(id.index);
}

bool Scheduler::IsRunning(SequenceId id) const {
    if (!id || id.index >= seqs_.size()) return false;
    const SeqSlot& s = seqs_[id.index];
    return s.gen == id.gen && SequenceValid(s);
}

void Scheduler::WaitGame(uint32_t slot, double seconds) {
    // A negative wait counts as zero. It still goes through the queue, so the sequence pauses at
    // least until a later run.
    Push(gameQueue_, gameNow_ + (seconds > 0 ? seconds : 0), slot, seqs_[slot].gen, Kind::Sequence);
}
void Scheduler::WaitReal(uint32_t slot, double seconds) {
    Push(realQueue_, realNow_ + (seconds > 0 ? seconds : 0), slot, seqs_[slot].gen, Kind::Sequence);
}
void Scheduler::WaitNextFrame(uint32_t slot) {
    // The frame number lets Run hold back waits made during the same frame.
    nextFrame_.push_back(FrameWait{slot, seqs_[slot].gen, frame_});
}
void Scheduler::WaitPredicate(uint32_t slot, const std::function<bool()>* pred) {
    seqs_[slot].predicate = pred;
    polled_.emplace_back(slot, seqs_[slot].gen);
}

void Scheduler::ScheduleCall(Behaviour& owner, const MemberCall& call, double delay, double period) {
    SceneObject* obj = owner.Object();
    // A call on an inactive or dying object is dropped without a message.
    if (!obj || !obj->ActiveInHierarchy() || obj->IsDestroying()) return;
    uint32_t slot = AllocCall();
    CallSlot& c = calls_[slot];
    c.call = call;
    c.timer = nullptr;
    c.repeat = nullptr;
    c.owner = &owner;
    c.target = &owner;
    c.objectEpoch = obj->ActivationEpoch();
    c.ownerEpoch = owner.CallEpoch();
    // A negative period marks a call that runs once.
    c.period = period;
    c.live = true;
    LinkToOwner(slot, owner);
    Push(gameQueue_, gameNow_ + std::max(0.0, delay), slot, c.gen, Kind::Call);
}

void Scheduler::After(double delay, EngineObject& target, TimerFn fn, uint64_t data) {
    // The period of -1 and the empty repeat function mark a single shot.
    PushTimer(delay, -1, target, fn, nullptr, data);
}

void Scheduler::Every(double first, double period, EngineObject& target, RepeatFn fn, uint64_t data) {
    PushTimer(first, period, target, nullptr, fn, data);
}

void Scheduler::PushTimer(double delay, double period, EngineObject& target, TimerFn once, RepeatFn repeat,
                          uint64_t data) {
    uint32_t slot = AllocCall();
    CallSlot& c = calls_[slot];
    c.call = {};
    c.timer = once;
    c.repeat = repeat;
    c.data = data;
    c.target = &target;
    // Timers have no owner and join no owner list. They depend on their target being alive, not on
    // its activation or call epoch.
    c.owner.Reset();
    c.period = period;
    c.live = true;
    Push(gameQueue_, gameNow_ + std::max(0.0, delay), slot, c.gen, Kind::Timer);
}

bool Scheduler::CallValid(const CallSlot& c) const {
    if (!c.live) return false;
    if (c.timer || c.repeat) return c.target.Get() != nullptr;
    Behaviour* b = c.owner.Get();
    if (!b) return false;
    SceneObject* obj = b->Object();
    return obj && obj->ActivationEpoch() == c.objectEpoch && b->CallEpoch() == c.ownerEpoch;
}

void Scheduler::FreeCall(uint32_t slot) {
    CallSlot& c = calls_[slot];
    if (!c.live) return;
    // Must come before the owner is reset, since unlinking may have to move the owner's list head.
    UnlinkFromOwner(slot);
    c.live = false;
    c.owner.Reset();
    c.target.Reset();
    ++c.gen;
    freeCalls_.push_back(slot);
}

// The calls of one owner form a doubly linked list through slot indices, with 0 as the end. New
// calls go to the front, so linking takes the same time however many there are.
void Scheduler::LinkToOwner(uint32_t slot, Behaviour& owner) {
    CallSlot& c = calls_[slot];
    c.prevOfOwner = 0;
    c.nextOfOwner = owner.firstCall_;
    if (c.nextOfOwner) calls_[c.nextOfOwner].prevOfOwner = slot;
    owner.firstCall_ = slot;
    c.linked = true;
}

void Scheduler::UnlinkFromOwner(uint32_t slot) {
    CallSlot& c = calls_[slot];
    if (!c.linked) return;
    if (c.prevOfOwner)
        calls_[c.prevOfOwner].nextOfOwner = c.nextOfOwner;
    else if (Behaviour* owner = c.owner.Get(); owner && owner->firstCall_ == slot)
        owner->firstCall_ = c.nextOfOwner;  // an owner that is gone keeps no list
    if (c.nextOfOwner) calls_[c.nextOfOwner].prevOfOwner = c.prevOfOwner;
    c.prevOfOwner = c.nextOfOwner = 0;
    c.linked = false;
}

void Scheduler::CancelCall(const Behaviour& owner, const MemberCall& call) {
    for (uint32_t i = owner.firstCall_; i;) {
        // FreeCall clears the links, so the next index has to be read first.
        const uint32_t next = calls_[i].nextOfOwner;
        if (calls_[i].live && calls_[i].call.Same(call)) FreeCall(i);
        i = next;
    }
}

void Scheduler::CancelCalls(const Behaviour& owner) {
    for (uint32_t i = owner.firstCall_; i;) {
        const uint32_t next = calls_[i].nextOfOwner;
        if (calls_[i].live) FreeCall(i);
        i = next;
    }
}

bool Scheduler::IsCallPending(const Behaviour& owner, const MemberCall& call) const {
    for (uint32_t i = owner.firstCall_; i; i = calls_[i].nextOfOwner) {
        const CallSlot& c = calls_[i];
        // Calls voided by an epoch stay linked until they come due, so being in the list is not
        // enough to count as pending.
        if (c.live && c.call.Same(call) && CallValid(c)) return true;
    }
    return false;
}

void Scheduler::RunQueue(TimerQueue& queue, double now, uint64_t limit) {
    // Entries pushed while running carry an order >= limit; they are left for
    // the next frame even when already due, so a zero wait cannot spin.
    std::vector<Entry>& deferred = deferred_;
    deferred.clear();
    Entry e;
    // An entry due at 1.0 already runs at 0.999995, because the slack reaches that far ahead.
    while (queue.PopDue(now + kDueSlack, e)) {
        Kind kind = static_cast<Kind>(e.kind);
        if (e.order >= limit) {
            // Kept aside until the loop ends; pushed back now, it would be popped again at once
            // and the loop would not finish.
            deferred.push_back(e);
            continue;
        }
        if (kind == Kind::Sequence) {
            // Resumes go in due order, not in the order slots and frames lie
            // in memory: fetch a few ahead.
            auto sequenceAhead = [&](size_t k) {
                const Entry* a = queue.Ahead(k);
                // The entry ahead may be stale, which does no harm: prefetching the wrong slot
                // only costs a little time.
                return a && a->kind == e.kind && a->slot < seqs_.size() ? &seqs_[a->slot] : nullptr;
            };
            if (const SeqSlot* s = sequenceAhead(16)) __builtin_prefetch(s);
            if (const SeqSlot* s = sequenceAhead(6))
                if (void* frame = s->handle.address()) __builtin_prefetch(frame);
            if (e.slot < seqs_.size() && seqs_[e.slot].gen == e.gen && seqs_[e.slot].live) Resume(e.slot);
            continue;
        }
        // The slot was freed, and perhaps reused, after this entry was pushed.
        if (e.slot >= calls_.size() || calls_[e.slot].gen != e.gen) continue;
        CallSlot& c = calls_[e.slot];
        if (!CallValid(c)) {
            FreeCall(e.slot);
            continue;
        }
        if (kind == Kind::Timer && c.repeat) {
            // Copied out before the callback runs, because a callback that schedules more work can
            // move the table and leave c dangling.
            RepeatFn fn = c.repeat;
            EngineObject* target = c.target.Get();
            uint64_t data = c.data;
            double period = c.period;
            uint32_t gen = c.gen;
            bool again = fn(target, data);
            // A new generation means the callback freed its own slot, so there is nothing left to
            // repeat or free.
            if (calls_[e.slot].gen != gen) continue;
            // The next time counts from the due time, not from now, so lateness does not add up:
            // due at 1.0 with period 0.5 and run at 1.016, it comes next at 1.5. The lower bound
            // on the period keeps the due time moving forward.
            if (again && CallValid(calls_[e.slot]))
                Push(queue, e.due + std::max(period, 1e-4), e.slot, gen, Kind::Timer);
            else
                FreeCall(e.slot);
            continue;
        }
        if (kind == Kind::Timer) {
            TimerFn fn = c.timer;
            EngineObject* target = c.target.Get();
            uint64_t data = c.data;
            // Freed before the callback, which may then schedule a new timer into the same slot.
            FreeCall(e.slot);
            fn(target, data);
            continue;
        }
        MemberCall call = c.call;
        Behaviour* owner = c.owner.Get();
        double period = c.period;
        uint32_t gen = c.gen;
        // A single call is freed before it runs, so from inside it no longer counts as pending and
        // can be scheduled anew.
        if (period < 0) FreeCall(e.slot);
        call.invoke(owner, call.bytes);
        // The call may have cancelled itself, and its slot may already hold a new call.
        if (period < 0 || calls_[e.slot].gen != gen) continue;
        if (CallValid(calls_[e.slot])) {
            // Pushed past the limit, so a call that fell behind runs once per frame, not in a burst.
            Push(queue, e.due + std::max(period, 1e-4), e.slot, gen, Kind::Call);
        } else {
            FreeCall(e.slot);
        }
    }
    for (const Entry& d : deferred) queue.Push(d);
    deferred.clear();
}

void Scheduler::Run(double gameNow, double realNow) {
    // The clocks are set first because waits made by the code resumed below are measured from
    // them.
    gameNow_ = gameNow;
    realNow_ = realNow;
    // One limit serves both queues, so a sequence resumed from game time that then waits zero real
    // seconds is held until the next run.
    uint64_t limit = order_;
    RunQueue(gameQueue_, gameNow, limit);
    RunQueue(realQueue_, realNow, limit);

    // The swap empties the list that new waits are added to, so resuming sequences does not
    // disturb this loop.
    nextFrameRunning_.swap(nextFrame_);
    for (const FrameWait& f : nextFrameRunning_) {
        if (seqs_[f.slot].gen != f.gen || !seqs_[f.slot].live) continue;
        if (f.frame < frame_)
            Resume(f.slot);
        else
            nextFrame_.push_back(f);  // asked for during this frame
    }
    nextFrameRunning_.clear();

    // The count is fixed before the loop, so predicates added by resumed sequences are first
    // tested in the next run.
    size_t n = polled_.size();
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        // Copied rather than referenced, as resuming can make the list grow and move.
        auto [slot, gen] = polled_[i];
        SeqSlot& s = seqs_[slot];
        if (s.gen != gen || !s.live) continue;
        if (!SequenceValid(s)) {
            KillSequence(slot);
            continue;
        }
        // A resumed sequence leaves the list and adds a new entry if it waits on a predicate
        // again.
        if (s.predicate && (*s.predicate)()) {
            Resume(slot);
            continue;
        }
        // Entries still waiting move forward over the dropped ones in their old order. The write
        // position cannot pass the read position, so nothing unread is overwritten.
        polled_[keep++] = polled_[i];
    }
    // Waits added while polling were appended after n; keep them.
    for (size_t i = n; i < polled_.size(); ++i) polled_[keep++] = polled_[i];
    polled_.resize(keep);
}

}  // namespace engine
