// The shipped levels' one throw spends a knife, from its button, its key K
// and the throw key L alike; with no knives left (Level 20 starts so) none
// of them throws.
#include <gtest/gtest.h>

#include "ShippedContentTest.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/ui/UiEvents.h"
#include "game/state/GameManagerCustom.h"

namespace {

class ThrowSpendsKnivesTest : public gametest::ShippedContentTest {
protected:
    void SetUp() override { SetUpShipped(true); }
    void Load(const std::string& scene) {
        engine::LoadReport load;
        ASSERT_TRUE(world.GetScenes().LoadNow(scene, &load));
        Seconds(1);
    }
    void Key(engine::Key k) {
        input->QueueKey(k, true);
        Seconds(0.05f);
        input->QueueKey(k, false);
        Seconds(0.5f);
    }
    int Swords() const { return game::GameManagerCustom::Instances->Swords; }
    size_t KnivesThrown() const {
        engine::ObjectPool* p = engine::Pools::Find("Bullet");
        return p ? p->SpawnedCount() : 0;
    }
};

TEST_F(ThrowSpendsKnivesTest, EveryThrowKeySpendsOneKnife) {
    Load("Level 1");
    ASSERT_EQ(Swords(), 3);
    Key(engine::Key::L);
    EXPECT_EQ(Swords(), 2);
    EXPECT_EQ(KnivesThrown(), 1u);
    Key(engine::Key::K);
    EXPECT_EQ(Swords(), 1);
    EXPECT_EQ(KnivesThrown(), 2u);
    Key(engine::Key::L);
    Key(engine::Key::L);  // the last one is gone: nothing more
    EXPECT_EQ(Swords(), 0);
    EXPECT_LE(KnivesThrown(), 3u);
}

TEST_F(ThrowSpendsKnivesTest, ALevelThatStartsWithoutKnivesThrowsNone) {
    Load("Level 20");
    ASSERT_EQ(Swords(), 0);
    Key(engine::Key::L);
    Key(engine::Key::K);
    EXPECT_EQ(Swords(), 0);
    EXPECT_EQ(KnivesThrown(), 0u);
}

}  // namespace
