/*
 * Checks that the level HUD follows the game state: the sword count with its knife button, the
 * star slots and the gold figure. The tests build a level, change the state through the level
 * manager or an event raised on the world, then read the widgets directly. Saved gold lives in the
 * global prefs under SumCoins, so a test that needs some writes it before BuildLevel, and the text
 * is expected to be right without a frame in between. Star slots grow over time, so those tests
 * also run the clock.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StateLevelWorld.h"
#include "engine/tween/Easing.h"
#include "game/state/ButtonGold.h"
#include "game/state/GameItemsEvent.h"
#include "kit/events/EventBus.h"
#include "kit/events/PointsEvent.h"

using game::GameItemsEvent;
using game::ItemsType;

namespace {

class HudCounters : public gametest::StateLevelWorld {
protected:
    // number is a change, not a total: -1 spends one item and 1 picks one up.
    void Items(ItemsType type, int number) { kit::Raise(world, GameItemsEvent(type, number)); }
    engine::Color KnifeColor() const { return knife->Get<engine::Image>()->color; }
    bool KnifePressable() const { return knife->Get<kit::TouchButton>()->Enabled(); }
};

struct KnifeCase {
    int swords;
    bool pressable;
    const char* text;
};
class HudKnifeButton : public HudCounters, public ::testing::WithParamInterface<KnifeCase> {};

TEST_P(HudKnifeButton, IsWhiteAndPressableOnlyAboveZero) {
    BuildLevel(2);
    Gm()->SetSword(GetParam().swords);
    // The count is shown as it is, even below zero: -1 reads "-1" while the button stays off.
    EXPECT_EQ(swordText->text, GetParam().text);
    EXPECT_EQ(KnifePressable(), GetParam().pressable);
    // Off means opaque black, not transparent: alpha is 1 in both colours.
    const engine::Color expected =
        GetParam().pressable ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1};
    EXPECT_EQ(KnifeColor(), expected);
}
INSTANTIATE_TEST_SUITE_P(Cases, HudKnifeButton,
                         ::testing::Values(KnifeCase{0, false, "0"}, KnifeCase{1, true, "1"},
                                           KnifeCase{-1, false, "-1"}, KnifeCase{12, true, "12"}));

TEST_F(HudCounters, Level20StartsWithTheKnifeButtonOff) {
    BuildLevel(20);
    EXPECT_EQ(swordText->text, "0");
    EXPECT_FALSE(KnifePressable());
    EXPECT_EQ(KnifeColor(), (engine::Color{0, 0, 0, 1}));
}

TEST_F(HudCounters, TheLastKnifeTurnsTheButtonOffAndAPickupTurnsItBackOn) {
    BuildLevel(2);
    EXPECT_EQ(swordText->text, "3");
    // Level 2 starts with 3 swords, so three steps of -1 land exactly on 0, where the button must
    // go off.
    for (int i = 0; i < 3; ++i) Items(ItemsType::Sword, -1);
    EXPECT_EQ(swordText->text, "0");
    EXPECT_FALSE(KnifePressable());
    Items(ItemsType::Sword, 1);
    EXPECT_TRUE(KnifePressable());
    EXPECT_EQ(KnifeColor(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(HudCounters, TheSecondStarBouncesItsSlotToFullSize) {
    BuildLevel(2);
    Items(ItemsType::Star, 1);
    // Lets the first slot finish growing, so that the second star is measured alone.
    Run(0.6f);
    ASSERT_EQ(starSlots[0]->localScale, (engine::Vec3{1, 1, 1}));
    Items(ItemsType::Star, 1);
    Run(0.24f);
    // 0.24 s is about half of a growth of 0.5 s, hence the progress at 0.5; the tolerance absorbs
    // the difference between 0.48 and 0.5.
    EXPECT_NEAR(starSlots[1]->localScale.x, engine::EaseProgress(engine::Ease::OutBounce, 0.5f), 0.05f);
    Run(0.26f);
    EXPECT_FLOAT_EQ(starSlots[1]->localScale.x, 1.f);
    EXPECT_EQ(starSlots[0]->localScale, (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(starSlots[2]->localScale, (engine::Vec3{0, 0, 0}));
}

TEST_F(HudCounters, AStarBeyondTheSlotsGrowsNothing) {
    BuildLevel(2);
    // The fourth star has no slot left: it still counts in Stars, but must not disturb the slots
    // already at full size.
    for (int i = 0; i < 4; ++i) Items(ItemsType::Star, 1);
    Run(0.6f);
    EXPECT_EQ(Gm()->Stars, 4);
    for (auto* s : starSlots) EXPECT_EQ(s->localScale, (engine::Vec3{1, 1, 1}));
}

struct PointsCase {
    const char* name;
    int savedGold;
    int points;
    const char* shown;
};
class HudPointsText : public HudCounters, public ::testing::WithParamInterface<PointsCase> {};

TEST_P(HudPointsText, ShowsSavedGoldPlusTheLevelsPoints) {
    engine::Prefs::Global().SetInt("SumCoins", GetParam().savedGold);
    BuildLevel(2);
    EXPECT_EQ(pointsText->text, std::to_string(GetParam().savedGold));
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, GetParam().points);
    EXPECT_EQ(pointsText->text, GetParam().shown);
}
// In the last case 2147483646 + 5 would overflow an int, so the sum has to stop at 2147483647. The
// lambda turns name into the test's suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HudPointsText,
                         ::testing::Values(PointsCase{"Plain", 120, 5, "125"},
                                           PointsCase{"NewInstall", 0, 0, "0"},
                                           PointsCase{"StopsAtTheTop", INT_MAX - 1, 5, "2147483647"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudCounters, TheNextLevelsStartShowsSavedGoldAgain) {
    engine::Prefs::Global().SetInt("SumCoins", 120);
    BuildLevel(2);
    kit::PointsEvent::Trigger(world, kit::PointsMethod::Add, 5);
    ASSERT_EQ(pointsText->text, "125");
    // Points belong to one level: the 5 from level 2 go back to 0 and were not added to SumCoins,
    // so the text drops from 125 to 120.
    BuildLevel(3);
    EXPECT_EQ(Gm()->points, 0);
    EXPECT_EQ(pointsText->text, "120");
}

TEST_F(HudCounters, ButtonGoldShowsTheSavedGoldAlone) {
    engine::SceneObject* o = Make("Gold");
    auto* text = Make("Text", o)->Add<engine::Text>();
    // Inactive while it is put together, so that textGold is set before the component first runs.
    o->SetActive(false);
    auto* gold = o->Add<game::ButtonGold>();
    gold->textGold = text;
    o->SetActive(true);
    Frame();
    EXPECT_EQ(text->text, "0");
    engine::Prefs::Global().SetInt("SumCoins", 120);
    // The saved value changed behind the button's back; UpdateCoins makes it read the prefs again.
    gold->UpdateCoins();
    EXPECT_EQ(text->text, "120");
}

}  // namespace
