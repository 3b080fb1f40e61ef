/*
 * Checks how Ref follows the life of its target. Each test builds its own World, takes refs, ends
 * the target's life by Destroy, DestroyComponent or the end of the World, and then asks the ref.
 * Deletion waits for the end of a frame, so Frame has to run between a destroy call and the checks
 * for an empty ref.
 */
#include <gtest/gtest.h>

#include "CoreProbe.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

using namespace engine;
using coretest::CoreProbe;
using coretest::Journal;
using coretest::MakeProbe;

namespace {

class OtherPart : public Component {};

class CoreRef : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
};

TEST_F(CoreRef, ReadsEmptyOnceTheTargetIsDeleted) {
    World w;
    CoreProbe* p = MakeProbe(w, "A");
    SceneObject* child = w.CreateObject("Child", p->Object());
    Ref<SceneObject> obj = p->Object();
    Ref<CoreProbe> comp = p;
    Ref<SceneObject> kid = child;

    w.Destroy(p->Object());
    // Still there for the rest of the frame, flagged.
    ASSERT_TRUE(obj);
    EXPECT_TRUE(obj->IsDestroying());
    // The child was not destroyed by name; the flag reaches it through its parent, also at once.
    EXPECT_TRUE(kid->IsDestroying());
    EXPECT_EQ(comp.Get(), p);

    w.Frame(0.02f);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(kid);
    EXPECT_EQ(obj.Get(), nullptr);
    EXPECT_EQ(obj.operator->(), nullptr);
    // WasSet tells a ref whose target has died from one that was never given a target.
    EXPECT_TRUE(obj.WasSet());
}

TEST_F(CoreRef, ComponentDestroyedAloneLeavesItsObject) {
    World w;
    CoreProbe* p = MakeProbe(w, "A");
    Ref<CoreProbe> comp = p;
    Ref<SceneObject> obj = p->Object();
    w.DestroyComponent(p);
    w.Frame(0.02f);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(obj);
}

TEST_F(CoreRef, AReusedSlotDoesNotRevive) {
    World w;
    SceneObject* a = w.CreateObject("A");
    Ref<SceneObject> old = a;
    // Read now, because the object behind a is gone after the frame.
    uint32_t index = a->HandleIndex();
    w.Destroy(a);
    w.Frame(0.02f);
    SceneObject* b = w.CreateObject("B");
    ASSERT_EQ(b->HandleIndex(), index);  // the freed slot is taken again
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == Ref<SceneObject>(b));
    EXPECT_TRUE(Ref<SceneObject>(b) == b);
}

TEST_F(CoreRef, ConvertsAlongTheClassTree) {
    World w;
    CoreProbe* p = MakeProbe(w, "A");
    Ref<CoreProbe> probe = p;
    Ref<Behaviour> behaviour = probe;
    Ref<Component> component = behaviour;
    EXPECT_EQ(behaviour.Get(), static_cast<Behaviour*>(p));
    EXPECT_EQ(component.As<CoreProbe>(), p);
    // As gives null when the component is of another type, so the result has to be tested before
    // use.
    EXPECT_EQ(component.As<OtherPart>(), nullptr);
    Ref<CoreProbe> none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.WasSet());
    Ref<CoreProbe> null = nullptr;
    EXPECT_EQ(null.Get(), nullptr);
    probe.Reset();
    EXPECT_FALSE(probe);
}

TEST_F(CoreRef, EveryHandleIsReturnedWithTheWorld) {
    size_t before = HandleTable::LiveCount();
    // Declared outside the block so that it outlives the World and can be asked afterwards.
    Ref<SceneObject> survivor;
    {
        World w;
        for (int i = 0; i < 50; ++i) {
            CoreProbe* p = MakeProbe(w, "P" + std::to_string(i));
            w.CreateObject("C", p->Object());
        }
        survivor = w.FindByName("P7");
        w.Frame(0.02f);
        // Each round makes an object, its probe and a child object: 3 handles, so 50 rounds give
        // 150.
        EXPECT_EQ(HandleTable::LiveCount(), before + 150);
    }
    EXPECT_FALSE(survivor);
    EXPECT_EQ(HandleTable::LiveCount(), before);
}

}  // namespace
