// The game-speed assist: a level runs at the stored speed on top of the
// game's own time scale, says so in its HUD, and leaves full speed behind.
#include <gtest/gtest.h>

#include "StateTestWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/player/Assists.h"
#include "game/ui/GameSpeedBadge.h"

namespace {

class GameSpeedTest : public gametest::StateTestWorld {
protected:
    engine::SceneObject* Badge() {
        engine::SceneObject* o = Make("GameSpeed");
        text = o->Add<engine::Text>();
        o->Add<game::GameSpeedBadge>();
        return o;
    }
    double GameSecondsOf(int frames) {
        double t0 = world.GetTime().gameTime;
        for (int i = 0; i < frames; ++i) Frame();
        return world.GetTime().gameTime - t0;
    }
    engine::Text* text = nullptr;
};

TEST_F(GameSpeedTest, OffByDefaultTheLevelRunsAtFullSpeedAndShowsNothing) {
    Badge();
    Frame();
    EXPECT_NEAR(GameSecondsOf(50), 1.0, 1e-6);
    EXPECT_FALSE(text->enabled);
}

TEST_F(GameSpeedTest, StoredSpeedMultipliesTheTimeScaleAndIsShown) {
    struct Case {
        int percent;
        float timeScale;
    };
    for (Case c : {Case{85, 1}, {70, 1}, {70, 0.5f}, {85, 0}}) {
        SCOPED_TRACE(testing::Message() << c.percent << "% at time scale " << c.timeScale);
        game::Assists::SetGameSpeed(c.percent);
        world.GetTime().timeScale = c.timeScale;
        engine::SceneObject* badge = Badge();
        Frame();
        EXPECT_NEAR(GameSecondsOf(50), c.percent / 100.0 * c.timeScale, 1e-4);
        EXPECT_TRUE(text->enabled);
        EXPECT_EQ(text->text, "SPEED " + std::to_string(c.percent) + "%");
        EXPECT_FLOAT_EQ(world.GetTime().timeScale, c.timeScale);  // the game's own scale is left alone
        world.Destroy(badge);
        Frame();
        world.GetTime().timeScale = 1;
        EXPECT_NEAR(GameSecondsOf(50), 1.0, 1e-6);  // the menu after the level
    }
}

TEST_F(GameSpeedTest, AChangeInTheOptionsReachesARunningLevel) {
    Badge();
    Frame();
    game::Assists::SetGameSpeed(70);
    Frame();
    EXPECT_NEAR(GameSecondsOf(50), 0.7, 1e-4);
    game::Assists::SetGameSpeed(100);
    Frame();
    EXPECT_NEAR(GameSecondsOf(50), 1.0, 1e-4);
    EXPECT_FALSE(text->enabled);
}

}  // namespace
