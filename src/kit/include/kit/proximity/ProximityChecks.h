#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Behaviour;
class SceneObject;
class World;
}  // namespace engine

namespace kit {

// Repeated checks of many objects against one target (the hero), run on the
// due times and with the lifetime a repeated call of the owner would have.
// A check that finds nothing to do far from the target says so (QuietBeyond),
// and is then skipped while the target stays farther away and nothing about
// the owner's object changes; only the checks near the target, the ones that
// have not gone quiet, and those whose object changed are run. Checks due
// together run in the order they were added, as the repeated calls would.
class ProximityChecks : public engine::EngineObject {
public:
    using CheckFn = void (*)(engine::Behaviour& owner);
    struct Id {
        uint32_t slot = 0;
        uint32_t gen = 0;
    };

    static ProximityChecks& For(engine::World& world);
    ~ProximityChecks() override;

    // Runs check(owner) `first` seconds from now, then every `period`, until
    // the owner goes, its object is switched off or its calls are cancelled.
    // Refused (an empty Id) for an owner whose object is inactive, as a
    // repeated call would be.
    Id Repeat(engine::Behaviour& owner, const engine::SceneObject* target, float first, float period,
              CheckFn check);
    // Called from within the check: until the owner's object (or a parent)
    // moves, is switched on or off, or has a component added, removed or
    // switched, the check promises to do nothing while the target is farther
    // than `radius` from the object (in three dimensions), or at any distance
    // when the radius is negative.
    void QuietBeyond(Id id, float radius);
    bool IsQuiet(Id id) const;
    size_t Count() const { return live_; }

private:
    enum class Place : uint8_t { Free, Waiting, Calling, Grid, Dormant };
    struct Member {
        engine::Ref<engine::Behaviour> owner;
        CheckFn check = nullptr;
        uint32_t objectEpoch = 0, callEpoch = 0;
        uint32_t group = 0;
        uint32_t gen = 1;
        uint64_t seq = 0;
        uint32_t stamp = 0;  // tells its current entries in the dependents' lists from old ones
        Place place = Place::Free;
        bool wantQuiet = false;
        float radius = 0;
        engine::Vec2 at;  // where it went quiet
        int64_t cell = 0;
        uint32_t cellIndex = 0;
        std::vector<engine::Ref<engine::SceneObject>> chain;  // the object, then its parents
    };
    struct Group {
        engine::Ref<engine::SceneObject> target;
        uint64_t targetKey = 0;
        double nextDue = 0, period = 0;
        float maxRadius = 0;
        uint32_t members = 0;
        uint32_t gen = 1;
        bool live = false;
        std::vector<uint32_t> waiting;  // members to call at the next due time
        std::unordered_map<int64_t, std::vector<uint32_t>> cells;
    };
    struct Dependents {
        std::vector<std::pair<uint32_t, uint32_t>> members;  // slot, stamp
        uint32_t stale = 0;
    };
    using GroupKey = std::tuple<double, double, uint64_t>;

    static bool Fire(engine::EngineObject* self, uint64_t data);
    bool FireGroup(uint32_t group);
    uint32_t GroupFor(const engine::SceneObject* target, double due, double period);
    void Unkey(uint32_t group);
    bool Valid(const Member& m) const;
    void Remove(uint32_t slot);
    void Watch(uint32_t slot);
    void Unwatch(uint32_t slot);
    bool ChainChanged(const Member& m) const;
    void ApplyChanges();
    void Wake(uint32_t slot);
    void Settle(uint32_t slot);
    void GridInsert(uint32_t slot);
    void GridErase(uint32_t slot);
    static int64_t CellOf(int32_t cx, int32_t cy);
    static int32_t CellCoord(float v);

    engine::World* world_ = nullptr;
    std::vector<Member> members_ = std::vector<Member>(1);
    std::vector<uint32_t> freeMembers_;
    std::vector<Group> groups_ = std::vector<Group>(1);
    std::vector<uint32_t> freeGroups_;
    std::map<GroupKey, uint32_t> groupByKey_;
    std::unordered_map<uint64_t, Dependents> dependents_;
    std::vector<engine::Ref<engine::SceneObject>> changed_;
    std::vector<uint32_t> woken_;
    std::vector<std::pair<uint64_t, uint32_t>> batch_;  // seq, slot
    uint64_t nextSeq_ = 0;
    uint32_t nextStamp_ = 0;
    size_t live_ = 0;
};

}  // namespace kit
