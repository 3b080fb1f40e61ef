// The shipped Level 1 pauses itself, through its pause dialog, when the
// window loses the focus or the pad in play is pulled out, and only while
// the level is in play.
#include <gtest/gtest.h>

#include "ShippedContentTest.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/tiled/TiledLevelBuilder.h"
#include "engine/ui/UiEvents.h"
#include "game/state/GameManagerCustom.h"
#include "game/ui/DialogButtons.h"
#include "kit/health/Health.h"

namespace {

class PauseWhenAwayTest : public gametest::ShippedContentTest {
protected:
    void SetUp() override {
        SetUpShipped(true);
        engine::LoadReport load;
        ASSERT_TRUE(world.GetScenes().LoadNow("Level 1", &load));
        Seconds(1);
    }
    bool PauseOpen() const {
        engine::SceneObject* d = world.FindByPath("Canvas/DialogPause");
        return d && d->ActiveSelf();
    }
    game::GameManagerCustom* Gm() const { return game::GameManagerCustom::Instances.Get(); }
    void Resume() {
        world.FindByPath("Canvas")->Get<game::DialogButtons>()->Resume();
        Seconds(0.6f);
    }
};

TEST_F(PauseWhenAwayTest, FocusLostOrPadPulledPausesAsThePauseButtonDoes) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad pulled" : "focus lost");
        ASSERT_FALSE(PauseOpen());
        if (pad)
            input->QueuePadLost();
        else
            input->QueueFocus(false);
        Seconds(0.7f);
        EXPECT_TRUE(PauseOpen());
        EXPECT_TRUE(Gm()->paused);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
        // Coming back, or losing it again, leaves the pause as it is: a resume is the player's.
        input->QueueFocus(true);
        Seconds(0.1f);
        input->QueueFocus(false);
        input->QueuePadLost();
        Seconds(0.7f);
        EXPECT_TRUE(PauseOpen());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.f);
        Resume();
        EXPECT_FALSE(PauseOpen());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.f);
    }
}

TEST_F(PauseWhenAwayTest, ALevelThatIsNotInPlayIsLeftAlone) {
    engine::SceneObject* hero = world.FindByTag("Player");
    ASSERT_NE(hero, nullptr);
    hero->Get<kit::Health>()->Kill();
    Seconds(0.2f);
    input->QueueFocus(false);
    Seconds(0.7f);
    EXPECT_FALSE(PauseOpen());
    EXPECT_FALSE(Gm()->paused);
}

}  // namespace
