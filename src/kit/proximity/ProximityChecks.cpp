/*
 * Runs repeated checks for many behaviours in groups that share a target, a due time and a period,
 * so one scheduled call serves a whole group. A firing gathers the waiting members and those whose
 * quiet radius may reach the target, found through a grid of cells, and calls them in order of
 * registration. During its call a check may ask to be left out while the target is far away.
 * Watched changes to a member's object or its parents put a quiet member back on the waiting list,
 * and they are applied before the batch is built and again after each check.
 */
#include "kit/proximity/ProximityChecks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace kit {

namespace {
constexpr float kCell = 32;  // world units; a hero's 30-unit reach spans at most three cells

// A free slot of `slots` (slot 0 stays unused, so an empty Id names none).
template <class T>
uint32_t TakeSlot(std::vector<T>& slots, std::vector<uint32_t>& free) {
    if (free.empty()) {
        slots.emplace_back();
        return static_cast<uint32_t>(slots.size() - 1);
    }
    // A reused slot keeps the generation that Remove advanced, so an Id from its earlier use no
    // longer matches.
    const uint32_t slot = free.back();
    free.pop_back();
    return slot;
}
}  // namespace

ProximityChecks& ProximityChecks::For(engine::World& world) {
    ProximityChecks& checks = world.Context<ProximityChecks>();
    checks.world_ = &world;
    return checks;
}

ProximityChecks::~ProximityChecks() {
    // Objects still alive (a world torn down before its objects are not) stop
    // reporting to a registry that is gone.
    for (uint32_t slot = 1; slot < members_.size(); ++slot)
        if (members_[slot].place != Place::Free) Unwatch(slot);
}

ProximityChecks::Id ProximityChecks::Repeat(engine::Behaviour& owner, const engine::SceneObject* target,
                                            float first, float period, CheckFn check) {
    engine::SceneObject* obj = owner.Object();
    if (!obj || !obj->ActiveInHierarchy() || obj->IsDestroying() || !check) return {};
    world_ = &obj->GetWorld();
    double due = world_->GetScheduler().GameNow() + std::max(0.0, static_cast<double>(first));
    uint32_t group = GroupFor(target, due, period);
    const uint32_t slot = TakeSlot(members_, freeMembers_);
    // Taken only after TakeSlot, which may grow the vector and move its elements.
    Member& m = members_[slot];
    m.owner = &owner;
    m.check = check;
    m.objectEpoch = obj->ActivationEpoch();
    m.callEpoch = owner.CallEpoch();
    m.group = group;
    // Sequence numbers fix the calling order within a group and let FireGroup notice a slot that
    // was freed or reused after the batch was built.
    m.seq = ++nextSeq_;
    m.place = Place::Waiting;
    m.wantQuiet = false;
    groups_[group].waiting.push_back(slot);
    ++groups_[group].members;
    ++live_;
    Watch(slot);
    return {slot, m.gen};
}

// Takes effect only while the member's own check is running, and lasts for one settling: FireGroup
// clears the wish before each call, so a check that wants to stay quiet must ask every time. A NaN
// radius withdraws the wish, and a negative one makes the member dormant, whatever the target's
// distance.
void ProximityChecks::QuietBeyond(Id id, float radius) {
    if (id.slot == 0 || id.slot >= members_.size()) return;
    Member& m = members_[id.slot];
    if (m.gen != id.gen || m.place != Place::Calling) return;
    m.wantQuiet = !std::isnan(radius);
    m.radius = radius;
}

bool ProximityChecks::IsQuiet(Id id) const {
    if (id.slot == 0 || id.slot >= members_.size()) return false;
    const Member& m = members_[id.slot];
    return m.gen == id.gen && (m.place == Place::Grid || m.place == Place::Dormant);
}

// Finds a group by exact due time, period and target, or starts one with its own scheduled call.
// FireGroup files the group under its next due time after each run, so later callers can join: a
// group with period 0.5 that fired for 10.0 is found under 10.5.
uint32_t ProximityChecks::GroupFor(const engine::SceneObject* target, double due, double period) {
    uint64_t targetKey = target ? target->HandleKey() : 0;
    GroupKey key{due, period, targetKey};
    if (auto it = groupByKey_.find(key); it != groupByKey_.end()) return it->second;
    const uint32_t g = TakeSlot(groups_, freeGroups_);
    Group& group = groups_[g];
    group.target = const_cast<engine::SceneObject*>(target);
    group.targetKey = targetKey;
    group.nextDue = due;
    group.period = period;
    group.maxRadius = 0;
    group.members = 0;
    group.live = true;
    groupByKey_.emplace(key, g);
    // The same due times a repeated call started now would have.
    world_->GetScheduler().Every(due - world_->GetScheduler().GameNow(), period, *this,
                                 &ProximityChecks::Fire, (uint64_t{group.gen} << 32) | g);
    return g;
}

// The data holds the group's generation in the high 32 bits and its slot in the low 32. A call
// left over from a retired group fails the comparison and returns false, even if the slot now
// serves another group.
bool ProximityChecks::Fire(engine::EngineObject* self, uint64_t data) {
    auto* checks = static_cast<ProximityChecks*>(self);
    uint32_t g = static_cast<uint32_t>(data), gen = static_cast<uint32_t>(data >> 32);
    if (g >= checks->groups_.size() || checks->groups_[g].gen != gen || !checks->groups_[g].live)
        return false;
    return checks->FireGroup(g);
}

bool ProximityChecks::FireGroup(uint32_t g) {
    const uint32_t gen = groups_[g].gen;
    ApplyChanges();
    std::vector<std::pair<uint64_t, uint32_t>> batch;
    // Borrows the shared buffer's storage for this run and returns it at the end, so its capacity
    // is reused.
    batch.swap(batch_);
    batch.clear();
    {
        Group& group = groups_[g];
        // The waiting list may hold leftovers of members that were removed, moved to the grid or
        // given to another group, so place and group are compared before a slot is accepted.
        for (uint32_t slot : group.waiting)
            if (members_[slot].place == Place::Waiting && members_[slot].group == g)
                batch.emplace_back(members_[slot].seq, slot);
        group.waiting.clear();
        if (const engine::SceneObject* target = group.target.Get(); target && !group.cells.empty()) {
            engine::Vec3 at = target->Position();
            // The reach covers the largest radius in the group. For a target at x 100, y 0 and a
            // largest radius of 30 it is 31.001, so x runs from 68.999 to 131.001, cells 2 to 4,
            // and y covers cells -1 and 0.
            float reach = group.maxRadius + 1 + 1e-5f * std::max(std::fabs(at.x), std::fabs(at.y));
            int32_t x0 = CellCoord(at.x - reach), x1 = CellCoord(at.x + reach);
            int32_t y0 = CellCoord(at.y - reach), y1 = CellCoord(at.y + reach);
            const float atSlack = 1e-5f * std::max(std::fabs(at.x), std::fabs(at.y));
            auto consider = [&](const std::vector<uint32_t>& cell) {
                for (uint32_t slot : cell) {
                    const Member& m = members_[slot];
                    // A margin for the rounding of the check's own distance.
                    float r = m.radius + 1 + atSlack + 1e-5f * std::max(std::fabs(m.at.x), std::fabs(m.at.y));
                    // A square test lets in some members beyond their radius at the corners; they
                    // merely run their check once more.
                    if (std::fabs(m.at.x - at.x) <= r && std::fabs(m.at.y - at.y) <= r)
                        batch.emplace_back(m.seq, slot);
                }
            };
            // When the rectangle covers more cells than the group holds, walking the held cells is
            // shorter. The count is made in double because clamped coordinates can lie four
            // billion apart, too far for 32-bit arithmetic.
            double span = (double(x1) - x0 + 1) * (double(y1) - y0 + 1);
            if (span > static_cast<double>(group.cells.size())) {
                for (const auto& [key, cell] : group.cells) consider(cell);
            } else {
                for (int32_t cx = x0; cx <= x1; ++cx)
                    for (int32_t cy = y0; cy <= y1; ++cy)
                        if (auto it = group.cells.find(CellOf(cx, cy)); it != group.cells.end())
                            consider(it->second);
            }
        }
    }
    // Sorting by sequence number restores the registration order, whichever order the cells were
    // visited in.
    if (!std::is_sorted(batch.begin(), batch.end())) std::sort(batch.begin(), batch.end());
    // A member woken during the last run before its turn came, then run, is
    // listed twice; it runs once.
    batch.erase(std::unique(batch.begin(), batch.end()), batch.end());
    for (const auto& [seq, slot] : batch) {
        Member& m = members_[slot];
        // An earlier check in this batch may have caused this member's removal, and the slot may
        // even belong to a new one; Remove zeroes the number, so either case is skipped.
        if (m.seq != seq || m.place == Place::Free) continue;
        if (!Valid(m)) {
            Remove(slot);
            continue;
        }
        if (m.place == Place::Grid) GridErase(slot);
        m.place = Place::Calling;
        m.wantQuiet = false;
        // The reference m must not be used after this call, since the check may register another
        // member and move the vector.
        m.check(*m.owner.Get());
        // Applied while this member still counts as Calling; settling it first would let a change
        // it made to its own object wake it at once.
        ApplyChanges();
        Settle(slot);
    }
    batch_.swap(batch);
    // Fetched again because a check may have added groups and moved the vector. The generation
    // shows whether the group was retired, or its slot reused, meanwhile.
    Group& group = groups_[g];
    if (!group.live || group.gen != gen) return false;
    // The old key must go before nextDue changes, as Unkey builds the key from it. A zero period
    // still moves the due time on by 0.0001.
    Unkey(g);
    group.nextDue += std::max(group.period, 1e-4);
    groupByKey_.emplace(GroupKey{group.nextDue, group.period, group.targetKey}, g);
    return true;
}

// Erases the entry only if it names this group: when two groups come to share a key, emplace
// leaves it with the one already there.
void ProximityChecks::Unkey(uint32_t g) {
    const Group& group = groups_[g];
    auto it = groupByKey_.find(GroupKey{group.nextDue, group.period, group.targetKey});
    if (it != groupByKey_.end() && it->second == g) groupByKey_.erase(it);
}

// Both epochs must still equal those recorded by Repeat; a change in either ends the repetition
// for good, even if the owner still exists.
bool ProximityChecks::Valid(const Member& m) const {
    const engine::Behaviour* owner = m.owner.Get();
    if (!owner) return false;
    const engine::SceneObject* obj = owner->Object();
    return obj && obj->ActivationEpoch() == m.objectEpoch && owner->CallEpoch() == m.callEpoch;
}

// Chooses where a member goes after its check: a negative radius makes it dormant, a finite radius
// and position put it in the grid, and anything else sends it back to the waiting list for the
// next firing. A member that is no longer Calling was removed in the meantime and is left alone.
void ProximityChecks::Settle(uint32_t slot) {
    Member& m = members_[slot];
    if (m.place != Place::Calling) return;
    if (!Valid(m)) {
        Remove(slot);
        return;
    }
    if (m.wantQuiet && m.radius < 0) {
        m.place = Place::Dormant;
        return;
    }
    if (m.wantQuiet) {
        engine::Vec3 at = m.owner->Object()->Position();
        if (std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(m.radius)) {
            m.at = at.xy();
            GridInsert(slot);
            return;
        }
    }
    m.place = Place::Waiting;
    groups_[m.group].waiting.push_back(slot);
}

// Does not run the check; it only lists the member for its group's next firing.
void ProximityChecks::Wake(uint32_t slot) {
    Member& m = members_[slot];
    if (m.place != Place::Grid && m.place != Place::Dormant) return;
    if (m.place == Place::Grid) GridErase(slot);
    m.place = Place::Waiting;
    groups_[m.group].waiting.push_back(slot);
}

void ProximityChecks::ApplyChanges() {
    if (!world_ || !world_->HasWatchedChanges()) return;
    world_->TakeWatchedChanges(changed_);
    // Affected slots are collected first, because the second loop removes and rewatches members,
    // which alters the very lists being read here.
    woken_.clear();
    for (const engine::Ref<engine::SceneObject>& ref : changed_) {
        auto it = dependents_.find(ref.Key());
        if (it == dependents_.end()) continue;
        for (const auto& [slot, stamp] : it->second.members)
            if (members_[slot].place != Place::Free && members_[slot].stamp == stamp) woken_.push_back(slot);
    }
    for (uint32_t slot : woken_) {
        Member& m = members_[slot];
        // A slot is listed once for each changed object in its chain, so an earlier pass may
        // already have removed it.
        if (m.place == Place::Free) continue;
        if (!Valid(m)) {
            Remove(slot);
            continue;
        }
        if (ChainChanged(m)) {
            Unwatch(slot);
            Watch(slot);
        }
        // A check that changed its own object has already seen the change.
        if (m.place != Place::Calling) Wake(slot);
    }
}

void ProximityChecks::Remove(uint32_t slot) {
    Member& m = members_[slot];
    if (m.place == Place::Free) return;
    Unwatch(slot);
    // GridErase sets the place to Waiting, so Free has to be assigned after it.
    if (m.place == Place::Grid) GridErase(slot);
    m.place = Place::Free;
    m.owner.Reset();
    m.seq = 0;
    ++m.gen;
    freeMembers_.push_back(slot);
    --live_;
    Group& group = groups_[m.group];
    // The last member to leave retires the group; advancing the generation makes its pending
    // scheduled call end itself in Fire.
    if (--group.members == 0) {
        Unkey(m.group);
        group.live = false;
        group.waiting.clear();
        group.cells.clear();
        group.target.Reset();
        ++group.gen;
        freeGroups_.push_back(m.group);
    }
}

// Watches the object and all its ancestors, since moving a parent also moves the child in the
// world. The fresh stamp tells these entries from those of an earlier watch.
void ProximityChecks::Watch(uint32_t slot) {
    Member& m = members_[slot];
    m.chain.clear();
    m.stamp = ++nextStamp_;
    const engine::Behaviour* owner = m.owner.Get();
    for (engine::SceneObject* o = owner ? owner->Object() : nullptr; o; o = o->Parent()) {
        world_->Watch(*o);
        m.chain.emplace_back(o);
        dependents_[o->HandleKey()].members.emplace_back(slot, m.stamp);
    }
}

void ProximityChecks::Unwatch(uint32_t slot) {
    Member& m = members_[slot];
    ++m.stamp;  // its entries in the dependents' lists go stale
    for (const engine::Ref<engine::SceneObject>& ref : m.chain) {
        if (engine::SceneObject* o = ref.Get()) world_->Unwatch(*o);
        auto it = dependents_.find(ref.Key());
        if (it == dependents_.end()) continue;
        Dependents& d = it->second;
        // Stale entries are swept only once they exceed half the list, which keeps the cost of
        // leaving low: in a list of four, the first two departures leave their entries and the
        // third triggers the sweep.
        if (++d.stale * 2 <= d.members.size()) continue;
        std::erase_if(d.members, [&](const std::pair<uint32_t, uint32_t>& e) {
            const Member& other = members_[e.first];
            return other.place == Place::Free || other.stamp != e.second;
        });
        d.stale = 0;
        if (d.members.empty()) dependents_.erase(it);
    }
    m.chain.clear();
}

// Compares the recorded chain with the present ancestors; an object left over at the end means the
// chain has grown. The owner must have passed Valid, as it is dereferenced here.
bool ProximityChecks::ChainChanged(const Member& m) const {
    const engine::SceneObject* o = m.owner->Object();
    for (const engine::Ref<engine::SceneObject>& ref : m.chain) {
        if (ref.Get() != o) return true;
        o = o->Parent();
    }
    return o != nullptr;
}

int32_t ProximityChecks::CellCoord(float v) {
    // Floor keeps negative positions apart from positive ones: -1 falls in cell -1, while 31 falls
    // in cell 0. The negated comparisons also catch NaN, and the limits keep the cast within 32
    // bits.
    float c = std::floor(v / kCell);
    if (!(c > -2e9f)) return -2000000000;
    if (!(c < 2e9f)) return 2000000000;
    return static_cast<int32_t>(c);
}

// Both halves pass through unsigned types; otherwise the sign bits of a negative cy would
// overwrite cx.
int64_t ProximityChecks::CellOf(int32_t cx, int32_t cy) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) |
                                static_cast<uint32_t>(cy));
}

void ProximityChecks::GridInsert(uint32_t slot) {
    Member& m = members_[slot];
    Group& group = groups_[m.group];
    m.cell = CellOf(CellCoord(m.at.x), CellCoord(m.at.y));
    std::vector<uint32_t>& cell = group.cells[m.cell];
    m.cellIndex = static_cast<uint32_t>(cell.size());
    cell.push_back(slot);
    m.place = Place::Grid;
    // Only grows while the group lives, so after members leave the search may be wider than needed
    // but not too narrow for those that remain.
    group.maxRadius = std::max(group.maxRadius, m.radius);
}

// Fills the gap with the cell's last slot and corrects that member's index, so nothing has to be
// shifted. Empty cells are dropped, which keeps the cell count used by FireGroup meaningful. The
// member is marked Waiting without being listed, so the caller must place it.
void ProximityChecks::GridErase(uint32_t slot) {
    Member& m = members_[slot];
    Group& group = groups_[m.group];
    auto it = group.cells.find(m.cell);
    if (it == group.cells.end()) return;
    std::vector<uint32_t>& cell = it->second;
    uint32_t last = cell.back();
    cell[m.cellIndex] = last;
    members_[last].cellIndex = m.cellIndex;
    cell.pop_back();
    if (cell.empty()) group.cells.erase(it);
    m.place = Place::Waiting;
}

}  // namespace kit
