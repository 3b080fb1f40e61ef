/*
 * Plays the victory dialog frame by frame and records when its stars, sounds and buttons appear. A
 * level is built first, stars are raised as events, and the level-end event then opens the dialog,
 * so the stars have to be counted before that event. One parameterized suite compares the recorded
 * times with a table. The other checks what level 20 shows in place of the star slots and message.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StateLevelWorld.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/ui/Text.h"
#include "game/state/GameItemsEvent.h"
#include "kit/events/EventBus.h"
#include "kit/events/GameEvent.h"

using game::GameItemsEvent;
using game::ItemsType;

namespace {

// When each star appeared and when the buttons began to grow, in seconds after the dialog opened.
struct Timeline {
    // One entry per star image, with -1 meaning that the star was not seen during the watch.
    std::vector<float> stars;
    float buttons = -1;
    int sounds = 0;
};

struct RevealCase {
    const char* name;
    int level;
    int stars;
    // May be shorter than the list of images; the images beyond its end must stay hidden.
    std::vector<float> expectStars;
    float expectButtons;
};

class DialogVictoryReveal : public gametest::StateLevelWorld,
                            public ::testing::WithParamInterface<RevealCase> {
protected:
    Timeline Watch(float seconds) {
        Timeline t;
        t.stars.assign(victoryStars.size(), -1.f);
        auto* audio = world.GetModule<engine::AudioPlayer>();
        // Sounds played before the watch, such as while stars were collected, must not count as
        // reveal sounds.
        audio->ClearHistory();
        // Adding one half rounds to the nearest frame. A quotient just below a whole number would
        // otherwise lose a frame when cut to an int.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            Frame();
            const float now = f * kStep;
            for (size_t s = 0; s < victoryStars.size(); ++s)
                if (t.stars[s] < 0 && victoryStars[s]->ActiveSelf()) t.stars[s] = now;
            // The buttons count as started at the first frame with a scale above zero; the check
            // on the old value keeps later frames from overwriting that time.
            if (t.buttons < 0 && victoryButtons[0]->localScale.x > 0) {
                t.buttons = now;
                EXPECT_GT(victoryButtons[1]->localScale.x, 0.f) << "both buttons grow together";
            }
        }
        // The comparison yields 0 or 1, so this counts the star clips.
        for (const auto& e : audio->PlayedEffects()) t.sounds += e.clip == "star";
        return t;
    }
};

TEST_P(DialogVictoryReveal, ShowsTheStarsOneAfterAnotherThenTheButtons) {
    const RevealCase& c = GetParam();
    BuildLevel(c.level);
    for (int i = 0; i < c.stars; ++i) kit::Raise(world, GameItemsEvent(ItemsType::Star, 1));
    kit::GameEvent::Trigger(world, kit::GameEventType::LevelEnd);
    ASSERT_TRUE(victory.Open());
    // The latest buttons start at 1.4 seconds, which leaves 1.1 seconds for them to reach the full
    // scale checked below.
    Timeline t = Watch(2.5f);

    // A frame's tolerance: the engine steps waits and tweens once per frame.
    const float tol = 2 * kStep + 0.001f;
    int shown = 0;
    for (size_t s = 0; s < t.stars.size(); ++s) {
        if (s < c.expectStars.size()) {
            EXPECT_NEAR(t.stars[s], c.expectStars[s], tol) << "star " << s;
            ++shown;
        } else {
            EXPECT_LT(t.stars[s], 0.f) << "star " << s << " stays hidden";
        }
    }
    EXPECT_EQ(t.sounds, shown);
    EXPECT_NEAR(t.buttons, c.expectButtons, tol);
    for (auto* b : victoryButtons) EXPECT_FLOAT_EQ(b->localScale.x, 1.f);
    // Stars beyond the three images are not revealed: five collected still give 3.
    EXPECT_EQ(victoryDialog->RevealedStars(), std::min(c.stars, 3));
}

// The first star comes at 0.5 seconds, each further one 0.3 later, and the buttons 0.3 after the
// last star. Two stars give 0.5, 0.8 and then 1.1 for the buttons; with no stars the buttons take
// the 0.5 themselves.
const RevealCase kReveals[] = {
    {"NoStars", 5, 0, {}, 0.5f},
    {"TwoStars", 5, 2, {0.5f, 0.8f}, 1.1f},
    {"ThreeStars", 5, 3, {0.5f, 0.8f, 1.1f}, 1.4f},
    {"Level20ShowsOnlyTheButtons", 20, 0, {}, 0.5f},
    {"MoreStarsThanImagesEndsWithTheImages", 5, 5, {0.5f, 0.8f, 1.1f}, 1.4f},
};
INSTANTIATE_TEST_SUITE_P(Cases, DialogVictoryReveal, ::testing::ValuesIn(kReveals),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 20 counts three stars but reveals none: no empty slot may stand for
// them, and the line names the flat pay. Any other level keeps both.
class DialogVictoryPicture : public gametest::StateLevelWorld, public ::testing::WithParamInterface<int> {};

TEST_P(DialogVictoryPicture, AFlatRewardLevelHidesTheEmptySlotsAndNamesTheGold) {
    {
        const int level = GetParam();
        BuildLevel(level);
        engine::SceneObject* slots = Make("Stars", victory.root);
        auto* line = Make("Message", victory.root)->Add<engine::Text>();
        line->text = "Well done, hero!";
        // The slots and the message are handed over before the level ends, so they are in place
        // when the dialog opens.
        victoryDialog->starSlots = slots;
        victoryDialog->textMessage = line;
        for (int i = 0; i < 3; ++i) kit::Raise(world, GameItemsEvent(ItemsType::Star, 1));
        kit::GameEvent::Trigger(world, kit::GameEventType::LevelEnd);
        ASSERT_TRUE(victory.Open());
        Frame();
        // Level 5 is the control: its slots stay active and its message keeps the text set above.
        EXPECT_EQ(slots->ActiveSelf(), level != 20);
        EXPECT_EQ(line->text, level == 20 ? "+500 gold!" : "Well done, hero!");
    }
}
INSTANTIATE_TEST_SUITE_P(Levels, DialogVictoryPicture, ::testing::Values(5, 20));

}  // namespace
