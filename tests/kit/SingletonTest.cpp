/*
 * Places singleton components in a live world and watches which one the static accessors hand back
 * as objects are added, searched for, made on demand and carried through scene loads. The scene
 * loads need a build list, so the fixture puts two empty scenes, One and Two, into the global
 * project for the length of a test and restores the saved project afterwards. The per-scene kind
 * has to vanish with its scene, while the persistent kind keeps its first instance and drops later
 * ones.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/Scenes.h"
#include "kit/singleton/PersistentSingleton.h"
#include "kit/singleton/Singleton.h"

namespace {

class KitSceneThing : public kit::Singleton<KitSceneThing> {
public:
    int id = 0;
};
HILT_REGISTER(KitSceneThing, engine::Behaviour) {
    t.HILT_FIELD(id);
}

// Replaces the creation step: found by the scene search instead.
class KitQuietThing : public kit::Singleton<KitQuietThing> {
public:
    void OnCreate() override {}
};

class KitKeeper : public kit::PersistentSingleton<KitKeeper> {
public:
    int id = 0;
};
HILT_REGISTER(KitKeeper, engine::Behaviour) {
    t.HILT_FIELD(id);
}

class SingletonTest : public testing::Test {
protected:
    // Project::Get() is global, so saved_ takes its copy in the initializer list, before the body
    // replaces the build list.
    SingletonTest() : saved_(engine::Project::Get()) {
        engine::Project::Get().buildList = {{"One", "", ""}, {"Two", "", ""}};
        engine::Log::SetQuiet(true);
    }
    ~SingletonTest() override {
        engine::Log::SetQuiet(false);
        engine::Project::Get() = saved_;
    }
    // T needs a public id, which KitQuietThing lacks, so its test adds the component by hand.
    template <class T>
    T* Place(const std::string& name, int id) {
        T* t = world.CreateObject(name)->Add<T>();
        t->id = id;
        return t;
    }
    void LoadScene(const std::string& name) {
        engine::Scenes::Get().Load(name);
        world.Frame(0.02f);
    }
    engine::Project saved_;
    engine::World world;
};

TEST_F(SingletonTest, LastCreatedIsTheInstance) {
    Place<KitSceneThing>("A", 1);
    Place<KitSceneThing>("B", 2);
    EXPECT_EQ(KitSceneThing::Instance()->id, 2);
}

TEST_F(SingletonTest, SearchFindsOneThatDidNotRegisterAndMakesOneWhenNone) {
    KitQuietThing* placed = world.CreateObject("Q")->Add<KitQuietThing>();
    EXPECT_EQ(KitQuietThing::Instance(), placed);

    // Nothing of this type was placed here, so the Instance() call below has to make one rather
    // than return a leftover.
    ASSERT_FALSE(KitSceneThing::HasInstance());
    KitSceneThing* made = KitSceneThing::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object()->name, "KitSceneThing");
    EXPECT_EQ(KitSceneThing::Instance(), made);
}

TEST_F(SingletonTest, PerSceneInstanceGoesWithItsScene) {
    LoadScene("One");
    Place<KitSceneThing>("A", 1);
    ASSERT_EQ(KitSceneThing::Instance()->id, 1);
    LoadScene("Two");
    // Instance() would make a new one when none is left and hide the loss, so the check uses
    // InstanceIfAny().
    EXPECT_EQ(KitSceneThing::InstanceIfAny(), nullptr);
}

TEST_F(SingletonTest, PersistentFirstOneStaysAndLaterOnesRemoveThemselves) {
    LoadScene("One");
    Place<KitKeeper>("K1", 1);
    LoadScene("Two");
    KitKeeper* second = Place<KitKeeper>("K2", 2);
    // The Ref is taken while the object still exists; after the frame it tests false if the object
    // is gone, which a raw pointer could not tell.
    engine::Ref<engine::SceneObject> secondObject(second->Object());
    world.Frame(0.02f);
    EXPECT_FALSE(secondObject);
    ASSERT_NE(KitKeeper::Instance(), nullptr);
    EXPECT_EQ(KitKeeper::Instance()->id, 1);
    EXPECT_TRUE(KitKeeper::Instance()->Object()->IsPersistent());
}

TEST_F(SingletonTest, PersistentMadeOnDemandSurvivesLoads) {
    LoadScene("One");
    KitKeeper* made = KitKeeper::Instance();
    made->id = 7;
    LoadScene("Two");
    ASSERT_NE(KitKeeper::InstanceIfAny(), nullptr);
    EXPECT_EQ(KitKeeper::InstanceIfAny()->id, 7);
}

}  // namespace
