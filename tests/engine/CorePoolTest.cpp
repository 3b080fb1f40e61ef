/*
 * Checks how an ObjectPool hands out, takes back and reuses instances built from JSON templates.
 * The fixture registers the templates, tests spawn from them by path, and probes inside the
 * instances write their calls to the shared journal, where returns can be counted. Delayed returns
 * advance with World::Frame, so tests step time in frames of 0.02 s. A table covers the ways a
 * delayed return can collide with other returns and spawns; separate tests cover reuse, destroyed
 * and foreign objects, lookup by name and nested spawning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreProbe.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"

using namespace engine;
using coretest::CoreProbe;
using coretest::Journal;
using coretest::JournalOf;
using Lines = std::vector<std::string>;

namespace coretest {

// Spawns from a pool when switched on, while its budget lasts.
class CoreChainSpawner : public Behaviour {
public:
    // Shared by all spawners and set by the test. It bounds the chain: an Echo spawns its own
    // template, which would go on without end.
    static int budget;
    std::string pool;
    std::string spawn;
    Ref<SceneObject> spawned;
    void OnEnabled() override {
        if (budget <= 0) return;
        // Lowered before Spawn, because Spawn runs the new instance's OnEnabled before it returns;
        // lowering it afterwards would let an Echo recurse forever.
        --budget;
        if (ObjectPool* p = Pools::Find(pool)) spawned = p->Spawn(spawn, {});
    }
};
int CoreChainSpawner::budget = 0;

}  // namespace coretest

using coretest::CoreChainSpawner;
// Lets templates name this type and fill in pool and spawn. The budget and the spawned reference
// are not registered, so JSON can't set them.
HILT_REGISTER(CoreChainSpawner, Behaviour) {
    t.HILT_FIELD(pool).HILT_FIELD(spawn);
}

namespace {

class CorePool : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Log::SetQuiet(true);
        Resources::AddTemplate("CoreTest/Bullet", Json::parse(R"({"name": "Bullet",
            "components": [{"type": "CoreProbe", "id": "bullet"}],
            "children": [{"name": "Trail", "components": [{"type": "CoreProbe", "id": "trail"}]}]})"));
        // Saved inactive on purpose, to show that spawning switches an instance on whatever its
        // template says.
        Resources::AddTemplate("CoreTest/Spark", Json::parse(R"({"name": "Spark", "active": false,
            "components": [{"type": "CoreProbe", "id": "spark"}]})"));
        Resources::AddTemplate("CoreTest/Chain", Json::parse(R"({"name": "Chain",
            "components": [{"type": "CoreChainSpawner", "pool": "CoreChain", "spawn": "CoreTest/Spark"}]})"));
        Resources::AddTemplate("CoreTest/Echo", Json::parse(R"({"name": "Echo",
            "components": [{"type": "CoreChainSpawner", "pool": "CoreChain", "spawn": "CoreTest/Echo"}]})"));
        // With no budget left over, Chain and Echo spawn nothing until a test grants some.
        CoreChainSpawner::budget = 0;
    }
    void TearDown() override { Log::SetQuiet(false); }

public:
    // Public and static because the lambdas in the case table call it from outside the fixture.
    static void Run(World& w, int frames) {
        for (int i = 0; i < frames; ++i) w.Frame(0.02f);
    }
};

// The script acts on one freshly spawned bullet. The other fields describe the state 25 frames
// after it ends: whether the bullet is still out, and how often its root probe got OnReturned.
struct DespawnCase {
    const char* name;
    std::function<void(World&, ObjectPool&, SceneObject*)> script;
    bool spawnedAtEnd;
    size_t returns;
};

void PrintTo(const DespawnCase& c, std::ostream* os) {
    *os << c.name;
}

class CorePoolDelayedDespawn : public CorePool, public ::testing::WithParamInterface<DespawnCase> {};

TEST_P(CorePoolDelayedDespawn, Outcome) {
    World w;
    ObjectPool* pool = Pools::Create("CoreBullet");
    SceneObject* bullet = pool->Spawn("CoreTest/Bullet", {});
    ASSERT_NE(bullet, nullptr);
    GetParam().script(w, *pool, bullet);
    // 25 frames are 0.5 s, longer than the longest delay of 0.3 s, so a return still pending,
    // including one that should have been dropped, would come due here.
    Run(w, 25);
    EXPECT_EQ(pool->IsSpawned(bullet), GetParam().spawnedAtEnd);
    EXPECT_EQ(JournalOf("bullet.OnReturned").size(), GetParam().returns);
    EXPECT_EQ(pool->Size(), 1u);
}

const DespawnCase kDespawnCases[] = {
    {"Now", [](World&, ObjectPool& p, SceneObject* b) { p.Despawn(b); }, false, 1},
    {"AfterDelay",
     [](World& w, ObjectPool& p, SceneObject* b) {
         p.Despawn(b, 0.1f);
         // 0.1 s is five frames of 0.02 s: still out after four, back after the fifth.
         CorePool::Run(w, 4);
         EXPECT_TRUE(p.IsSpawned(b));
         EXPECT_TRUE(b->ActiveSelf());
         CorePool::Run(w, 1);
         EXPECT_FALSE(p.IsSpawned(b));
         EXPECT_FALSE(b->ActiveSelf());
     },
     false, 1},
    {"ReturnedMeanwhile",
     [](World&, ObjectPool& p, SceneObject* b) {
         // The direct return cancels the pending one; otherwise OnReturned would be counted twice.
         p.Despawn(b, 0.1f);
         p.Despawn(b);
     },
     false, 1},
    {"ReturnedAndSpawnedAgain",
     [](World&, ObjectPool& p, SceneObject* b) {
         // The delay belongs to the bullet's first use. Since the same instance is handed out
         // again, a delay that survived would take it back in its second use.
         p.Despawn(b, 0.1f);
         p.Despawn(b);
         EXPECT_EQ(p.Spawn("CoreTest/Bullet", {}), b);
     },
     true, 1},
    {"SpawnedAgainAfterItsDelay",
     [](World& w, ObjectPool& p, SceneObject* b) {
         p.Despawn(b, 0.1f);
         CorePool::Run(w, 10);
         EXPECT_EQ(p.Spawn("CoreTest/Bullet", {}), b);
     },
     true, 1},
    {"ShorterDelayFirst",
     [](World& w, ObjectPool& p, SceneObject* b) {
         // With two delays pending the earlier one wins, and the 0.3 s one must not cause a second
         // return.
         p.Despawn(b, 0.3f);
         p.Despawn(b, 0.1f);
         CorePool::Run(w, 5);
         EXPECT_FALSE(p.IsSpawned(b));
     },
     false, 1},
    {"NewDelayAfterRespawnStands",
     [](World& w, ObjectPool& p, SceneObject* b) {
         p.Despawn(b, 0.1f);
         p.Despawn(b);
         p.Spawn("CoreTest/Bullet", {});
         p.Despawn(b, 0.3f);
         // 0.2 s is past the old 0.1 s delay but short of the new 0.3 s one. The 25 frames after
         // the script complete it, which makes two returns: one direct, one delayed.
         CorePool::Run(w, 10);
         EXPECT_TRUE(p.IsSpawned(b));  // the first delay was dropped
     },
     false, 2},
    {"ReturnWhileReturnedIsIgnored",
     [](World&, ObjectPool& p, SceneObject* b) {
         p.Despawn(b);
         p.Despawn(b);
         p.Despawn(b, 0.1f);
     },
     false, 1},
    {"MovedOutOfThePoolObject",
     [](World&, ObjectPool& p, SceneObject* b) {
         // The pool knows its instances regardless of their parent, so a bullet moved to the top
         // level still comes back instead of being destroyed as foreign.
         b->SetParent(nullptr);
         p.Despawn(b, 0.1f);
     },
     false, 1},
    {"TimeStopped",
     [](World&, ObjectPool& p, SceneObject* b) {
         // Delays count game time, so at scale 0 the 25 frames bring the return no closer.
         Time::SetTimeScale(0);
         p.Despawn(b, 0.1f);
     },
     true, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CorePoolDelayedDespawn, ::testing::ValuesIn(kDespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

// OnSpawned follows once the whole instance is enabled, and OnReturned comes before it is
// disabled, so behaviours are told while still active. A reused instance gets no second OnCreate.
TEST_F(CorePool, SpawnAndDespawnNotifyEveryBehaviour) {
    World w;
    ObjectPool* pool = Pools::Create("CoreBullet");
    SceneObject* b = pool->Spawn("CoreTest/Bullet", {});
    EXPECT_EQ(Journal(), (Lines{"bullet.OnCreate", "trail.OnCreate", "bullet.OnEnabled", "trail.OnEnabled",
                                "bullet.OnSpawned", "trail.OnSpawned"}));
    Journal().clear();
    pool->Despawn(b);
    EXPECT_EQ(Journal(),
              (Lines{"bullet.OnReturned", "trail.OnReturned", "bullet.OnDisabled", "trail.OnDisabled"}));
    Journal().clear();
    EXPECT_EQ(pool->Spawn("CoreTest/Bullet", {}), b);
    EXPECT_EQ(Journal(),
              (Lines{"bullet.OnEnabled", "trail.OnEnabled", "bullet.OnSpawned", "trail.OnSpawned"}));
}

TEST_F(CorePool, InstancesAreReusedPerTemplate) {
    World w;
    ObjectPool* pool = Pools::Create("CoreBullet");
    // The pool's object is moved away to show that the spawn position is in world space and not
    // relative to it.
    pool->Object()->localPosition = {100, 0, 0};
    SceneObject* a = pool->Spawn("CoreTest/Bullet", {1, 2, 0}, {0, 0, 90});
    SceneObject* b = pool->Spawn("CoreTest/Bullet", {3, 4, 0});
    SceneObject* s = pool->Spawn("CoreTest/Spark", {});
    ASSERT_NE(a, b);
    EXPECT_EQ(a->Position(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(a->RotationZ(), 90);
    EXPECT_TRUE(s->ActiveSelf());  // a template saved inactive is handed out active
    EXPECT_EQ(pool->SpawnedCount(), 3u);
    pool->Despawn(a);
    pool->Despawn(s);
    SceneObject* again = pool->Spawn("CoreTest/Bullet", {5, 6, 0}, {0, 0, 10});
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->Position(), (Vec3{5, 6, 0}));
    EXPECT_FLOAT_EQ(again->RotationZ(), 10);
    // The idle Spark must not be handed out for a Bullet. With both bullets in use a third is
    // created, so the size is 3 bullets + 1 spark = 4.
    EXPECT_EQ(pool->Spawn("CoreTest/Bullet", {}) == s, false);
    EXPECT_EQ(pool->Size(), 4u);
    EXPECT_EQ(pool->Spawn("CoreTest/NoSuchTemplate", {}), nullptr);
}

TEST_F(CorePool, DestroyedInstancesAreForgotten) {
    World w;
    ObjectPool* pool = Pools::Create("CoreBullet");
    SceneObject* a = pool->Spawn("CoreTest/Bullet", {});
    pool->Despawn(a, 0.1f);
    // Destroyed with a return still pending: the delay runs out during the ten frames and must not
    // touch the removed object. The pool drops it from its counts, so the next spawn makes the
    // size 1 again.
    w.Destroy(a);
    Run(w, 10);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    SceneObject* b = pool->Spawn("CoreTest/Bullet", {});
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(pool->Size(), 1u);
}

TEST_F(CorePool, ForeignObjectsAreDestroyedInstead) {
    World w;
    ObjectPool* pool = Pools::Create("CoreBullet");
    // The Ref turns empty once the object is gone, which happens at the end of the frame, so one
    // frame is run before the check. Despawning null does nothing.
    Ref<SceneObject> stranger = w.CreateObject("Stranger");
    pool->Despawn(stranger.Get());
    pool->Despawn(nullptr);
    Run(w, 1);
    EXPECT_FALSE(stranger);
}

TEST_F(CorePool, PoolsAreFoundByName) {
    World w;
    EXPECT_EQ(Pools::Find("CoreScenePool"), nullptr);
    LoadReport report;
    SceneLoader::LoadJson(w, Json::parse(R"({"objects": [
        {"name": "Pool", "components": [{"type": "ObjectPool", "poolName": "CoreScenePool"}]}]})"),
                          "pool.json", report);
    ASSERT_TRUE(report.Ok());
    ObjectPool* p = Pools::Find("CoreScenePool");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Object()->name, "Pool");
    // Create returns the existing pool when the name is taken, including one loaded from a scene.
    // The name that counts is poolName, not that of the object holding it.
    EXPECT_EQ(Pools::Create("CoreScenePool"), p);
    ObjectPool* made = Pools::Create("CoreMade");
    EXPECT_EQ(Pools::Find("CoreMade"), made);
    // Destroying the holder removes its pool from the lookup and leaves the other pool registered.
    w.Destroy(p->Object());
    Run(w, 1);
    EXPECT_EQ(Pools::Find("CoreScenePool"), nullptr);
    EXPECT_EQ(Pools::Find("CoreMade"), made);
}

TEST_F(CorePool, SpawningFromInsideASpawn) {
    World w;
    Pools::Create("CoreChain");
    ObjectPool* pool = Pools::Find("CoreChain");
    // A reused instance that spawns into the same pool while it comes back.
    CoreChainSpawner::budget = 1;
    SceneObject* chain = pool->Spawn("CoreTest/Chain", {});
    pool->Despawn(chain);
    // The first spark is still out, so the second spawn of Chain adds another one: chain + 2
    // sparks = 3 spawned.
    CoreChainSpawner::budget = 1;
    EXPECT_EQ(pool->Spawn("CoreTest/Chain", {}), chain);
    EXPECT_TRUE(pool->IsSpawned(chain));
    EXPECT_EQ(pool->SpawnedCount(), 3u);

    // An instance that asks for its own template while it is being handed out
    // gets another instance, not itself.
    SceneObject* echo = pool->Spawn("CoreTest/Echo", {});
    pool->Despawn(echo);
    // The first Echo spawn had no budget and stayed alone. Now the idle echo spawns its own
    // template from OnEnabled, so it must already count as taken at that point or the pool would
    // hand it to itself.
    CoreChainSpawner::budget = 1;
    EXPECT_EQ(pool->Spawn("CoreTest/Echo", {}), echo);
    SceneObject* inner = echo->Get<CoreChainSpawner>()->spawned.Get();
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner, echo);
    EXPECT_TRUE(pool->IsSpawned(inner));
    EXPECT_TRUE(pool->IsSpawned(echo));
}

}  // namespace
