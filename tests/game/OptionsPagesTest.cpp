// The options' display and statistics pages on the shipped menu, reached as
// a player would: keys and pad buttons through the input module.
#include <gtest/gtest.h>

#include <string>

#include "ShippedMenuWorld.h"
#include "engine/app/AppServices.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputModule.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/ghost/GhostRunner.h"
#include "game/state/LevelRecords.h"
#include "game/ui/DisplayOptions.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/SightSettings.h"
#include "game/ui/StatisticsPage.h"
#include "services/levelselect/LevelProfile.h"

using engine::Key;
using engine::PadButton;

namespace {

// Drives the options panel and its display and statistics pages with taps, keys and pad buttons,
// then compares the labels on screen with the settings and prefs behind them. The fixture looks up
// the three page components once, and the tests ask them what is open and which entry is marked.
// One test walks both pages by key and pad, one calls the text size setting directly, and one
// writes a save and reads it back from the page.
class OptionsPages : public gametest::ShippedMenuWorld {
protected:
    void SetUp() override {
        ShippedMenuWorld::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the lookups would run on a world that is not ready.
        if (HasFatalFailure()) return;
        options = world.FindByPath("/Canvas/Options")->Get<game::OptionsDialog>();
        display = world.FindByPath("/Canvas/Options/Display")->Get<game::DisplayOptions>();
        statistics = world.FindByPath("/Canvas/Options/Statistics")->Get<game::StatisticsPage>();
        ASSERT_TRUE(options && display && statistics);
    }
    std::string TextAt(const std::string& path) {
        engine::SceneObject* o = world.FindByPath(path);
        return o ? o->Get<engine::Text>()->text : "<none>";
    }

    const std::string kDisplay = "/Canvas/Options/Display/Panel/Box/";
    const std::string kStats = "/Canvas/Options/Statistics/Panel/Box/";
    game::OptionsDialog* options = nullptr;
    game::DisplayOptions* display = nullptr;
    game::StatisticsPage* statistics = nullptr;
};

TEST_F(OptionsPages, KeysAndPadsReachEveryRowOfBothPagesAndComeBack) {
    // Nothing chosen: the game as designed, and the ghost shown.
    EXPECT_EQ(game::SightSettings::TextSize(), 100);
    EXPECT_FALSE(game::SightSettings::HighContrast());
    EXPECT_FALSE(game::SightSettings::ReducedMotion());
    EXPECT_FALSE(game::SightSettings::ShapeMarks());
    EXPECT_TRUE(game::GhostRunner::Shown());

    Tap("/Canvas/ButtonOptions");
    ASSERT_TRUE(options->IsOpen());
    for (int i = 0; i < 30; ++i) Key1(Key::Down);  // the top row: the pages, then the close button
    ASSERT_EQ(options->Marked()->name, "ButtonStatistics");
    Key1(Key::Enter);
    EXPECT_TRUE(statistics->IsOpen());
    EXPECT_FALSE(options->IsOpen()) << "the panel steps aside";
    Pad1(PadButton::B);
    EXPECT_FALSE(statistics->IsOpen());
    EXPECT_TRUE(options->IsOpen()) << "back on the panel, which the same press did not close";

    Key1(Key::Right);
    ASSERT_EQ(options->Marked()->name, "ButtonDisplay");
    Pad1(PadButton::A);
    ASSERT_TRUE(display->IsOpen());
    EXPECT_EQ(display->Marked()->name, "Language") << "the press that opened it pressed nothing on it";
    EXPECT_EQ(TextAt(kDisplay + "TextSize/Value"), "100%");
    EXPECT_EQ(TextAt(kDisplay + "Language/Value"), "English");
    // What each row shows after one Enter from its starting value: 100% goes to 125%, and the
    // ghost, shown at first, goes to OFF. The rows stand in page order, because the loop only
    // moves down.
    struct Row {
        const char* name;
        const char* shows;
    } rows[] = {{"Language", "Deutsch"}, {"TextSize", "125%"}, {"HighContrast", "ON"},
                {"ReducedMotion", "ON"}, {"ShapeMarks", "ON"}, {"Ghost", "OFF"}};
    // Enter changes a row and the pad moves on, so both devices must work on the same mark. The
    // sixth move down leaves the rows and lands on ButtonBack.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(display->Marked()->name, r.name);
        Key1(Key::Enter);
        EXPECT_EQ(TextAt(kDisplay + r.name + "/Value"), r.shows);
        Pad1(PadButton::DpadDown);
    }
    // The labels alone could change without the settings, so both are checked.
    EXPECT_EQ(game::SightSettings::TextSize(), 125);
    EXPECT_TRUE(game::SightSettings::HighContrast());
    EXPECT_TRUE(game::SightSettings::ReducedMotion());
    EXPECT_TRUE(game::SightSettings::ShapeMarks());
    EXPECT_FALSE(game::GhostRunner::Shown());
    EXPECT_EQ(engine::Prefs::Global().GetInt(game::SightSettings::TEXT_SIZE), 125);

    EXPECT_EQ(display->Marked()->name, "ButtonBack");
    Key1(Key::Enter);
    EXPECT_FALSE(display->IsOpen());
    // The panel is looked for one frame later, so it need not be back in the frame that closes the
    // page.
    Frame();
    EXPECT_TRUE(options->IsOpen());
    Key1(Key::Escape);
    EXPECT_FALSE(options->IsOpen());
    EXPECT_FALSE(engine::AppServices::QuitRequested()) << "one press, one step back";
}

TEST_F(OptionsPages, TheTextSizeGoesRoundAndAnythingElseStoredReadsAsFull) {
    // From 100 the sizes go 125, 150, back to 100, and the fourth step shows that the round starts
    // again.
    for (int expected : {125, 150, 100, 125}) {
        game::SightSettings::SetTextSize(game::SightSettings::NextTextSize(game::SightSettings::TextSize()));
        EXPECT_EQ(game::SightSettings::TextSize(), expected);
    }
    // Written straight to the prefs, past SetTextSize: 400 is none of the three sizes and reads as
    // 100.
    engine::Prefs::Global().SetInt(game::SightSettings::TEXT_SIZE, 400);
    EXPECT_EQ(game::SightSettings::TextSize(), 100);
    // A switch stored as 2 reads as off, so being non-zero is not enough.
    engine::Prefs::Global().SetInt(game::SightSettings::HIGH_CONTRAST, 2);
    EXPECT_FALSE(game::SightSettings::HighContrast());
}

TEST_F(OptionsPages, TheStatisticsPageShowsTheSave) {
    using services::LevelProfile;
    LevelProfile::SetCompleted("Level1", true);
    LevelProfile::SetBool("Level1", "star_1", true);
    LevelProfile::SetBool("Level1", "star_2", true);
    LevelProfile::SetCompleted("Level2", true);
    LevelProfile::SetBool("Level2", "star_1", true);
    // Level60 has star_3 alone. Stars are counted by flag, 2 + 1 + 1 = 4; taking star_3 as three
    // stars would give 6.
    LevelProfile::SetCompleted("Level60", true);
    LevelProfile::SetBool("Level60", "star_3", true);
    engine::Prefs::Global().SetInt(game::LevelRecords::STAT_DEATHS, 7);
    // 60 frames make a second: 3725 s is 1 h, 2 min and 5 s. The 59 frames left over are dropped;
    // rounding up would show 1:02:06.
    engine::Prefs::Global().SetInt(game::LevelRecords::STAT_FRAMES, 60 * 3725 + 59);
    Tap("/Canvas/ButtonOptions");
    Tap("/Canvas/Options/Panel/Box/ButtonStatistics");
    ASSERT_TRUE(statistics->IsOpen());
    EXPECT_EQ(TextAt(kStats + "Levels"), "3");
    EXPECT_EQ(TextAt(kStats + "Stars"), "4");
    EXPECT_EQ(TextAt(kStats + "Deaths"), "7");
    EXPECT_EQ(TextAt(kStats + "Time"), "1:02:05");
    Tap(kStats + "ButtonBack");
    EXPECT_FALSE(statistics->IsOpen());
    Frame();
    EXPECT_TRUE(options->IsOpen());
}

}  // namespace
