/*
 * Checks how DelegateManager finds, keeps and replaces its instance, and how its map and start
 * channels reach their listeners. Instance() returns a component placed in the scene, or makes a
 * container object once the held one has gone with its scene. The channels are static, so they
 * outlast a single test's world. The fixture also keeps a recording listener of its own in the map
 * channel, which is why the channel tests clear that channel first.
 */
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "game/state/DelegateManager.h"
#include "game/state/LevelKeys.h"
#include "game/state/SceneSingleton.h"
#include "game/state/UtilsLocal.h"

using game::DelegateManager;

namespace {

class StateSingleton : public gametest::StateTestWorld {};

// Adds itself to the map channel while enabled, as the map's components do.
class MapListener : public engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string id;
    void OnEnabled() override {
        // The component's own address is the key, so OnDisabled can remove exactly this entry.
        DelegateManager::dlgHandleLevelMap.Add(this,
                                               [this](bool s) { log->push_back(id + (s ? ":on" : ":off")); });
    }
    void OnDisabled() override { DelegateManager::dlgHandleLevelMap.Remove(this); }
};

TEST_F(StateSingleton, FirstRequestFindsThePlacedComponentAndKeepsIt) {
    engine::SceneObject* holder = Make("Hub");
    auto* placed = holder->Add<DelegateManager>();
    Frame();
    EXPECT_EQ(DelegateManager::Instance(), placed);
    // Once held, no search: an inactive holder is not found by a search but is still returned.
    holder->SetActive(false);
    EXPECT_EQ(DelegateManager::Instance(), placed);
}

TEST_F(StateSingleton, AfterItsSceneGoesTheNextRequestMakesAContainer) {
    engine::SceneObject* holder = Make("Hub");
    holder->Add<DelegateManager>();
    // A Ref turns false when its target is destroyed, so it can be tested after the unload, where
    // a raw pointer would dangle.
    engine::Ref<DelegateManager> first = DelegateManager::Instance();
    world.UnloadScene(world.CurrentSceneId());
    EXPECT_FALSE(first);
    DelegateManager* second = DelegateManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Object()->name, "DelegateManagerContainer");
    EXPECT_EQ(world.FindByName("DelegateManagerContainer"), second->Object());
}

TEST_F(StateSingleton, MapChannelCallsListenersInOrderAndDropsDisabledOnes) {
    DelegateManager::dlgHandleLevelMap.Clear();
    std::vector<std::string> log;
    auto listen = [&](const std::string& id) {
        engine::SceneObject* o = Make(id);
        // Off while log and id are set, because OnEnabled joins the channel on activation. The
        // order of activation is therefore the call order: A, then B.
        o->SetActive(false);
        auto* l = o->Add<MapListener>();
        l->log = &log;
        l->id = id;
        o->SetActive(true);
        return l;
    };
    MapListener* a = listen("A");
    listen("B");

    DelegateManager::Instance()->HandleLevelMap(false);
    EXPECT_EQ(log, (std::vector<std::string>{"A:off", "B:off"}));

    log.clear();
    // Switching off the component alone, with its object still active, is enough to run
    // OnDisabled.
    a->SetEnabled(false);
    DelegateManager::Instance()->HandleLevelMap(true);
    EXPECT_EQ(log, (std::vector<std::string>{"B:on"}));
}

TEST_F(StateSingleton, ChannelsWithoutListenersDoNothing) {
    // This also removes the fixture's recorder, so mapStates stays empty although HandleLevelMap
    // is called below.
    DelegateManager::dlgHandleLevelMap.Clear();
    DelegateManager::Instance()->HandleLevelMap(false);
    DelegateManager::Instance()->StartLevel();
    EXPECT_TRUE(mapStates.empty());
}

TEST_F(StateSingleton, AListenerThatLeavesDuringACallSparesTheOthers) {
    DelegateManager::dlgHandleLevelMap.Clear();
    int later = 0;
    int self = 0;
    // The addresses of the two counters serve only as keys. The first callback removes the second
    // while the channel is still calling, so the second must be skipped and later stays 0.
    DelegateManager::dlgHandleLevelMap.Add(&self,
                                           [&](bool) { DelegateManager::dlgHandleLevelMap.Remove(&later); });
    DelegateManager::dlgHandleLevelMap.Add(&later, [&](bool) { ++later; });
    DelegateManager::Instance()->HandleLevelMap(true);
    EXPECT_EQ(later, 0);
    DelegateManager::dlgStart.Add(&self, [&] { ++self; });
    DelegateManager::Instance()->StartLevel();
    EXPECT_EQ(self, 1);
}

TEST(StateKeys, LevelNamesSpellTheSpaceOnlyInSceneNames) {
    EXPECT_EQ(game::LevelKeys::ProfileEntry(7), "Level7");
    EXPECT_EQ(game::LevelKeys::StarKey(7), "StarLevel7");
    EXPECT_EQ(game::LevelKeys::SceneName(7), "Level 7");
    // The four scenes before the levels put level 7 at build index 10, hence 10 - 3 = 7.
    EXPECT_EQ(game::LevelKeys::LevelFromBuildIndex(10), 7);
    EXPECT_EQ(game::UtilsLocal::SUM_COINS, "SumCoins");
    EXPECT_EQ(game::UtilsLocal::nameParticles, "Particles");
    EXPECT_EQ(game::UtilsLocal::nameBullet, "Bullet");
}

}  // namespace
