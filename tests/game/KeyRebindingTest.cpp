#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputBindings.h"
#include "engine/prefs/Prefs.h"
#include "game/ui/KeyRebinding.h"

using engine::InputBindings;
using engine::Key;
using engine::PadButton;
using game::KeyRebinding;

namespace {

class KeyRebindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Global().DeleteAll();
        engine::LoadReport report;
        ASSERT_TRUE(project.Load(engine::Resources::ContentPath("project.json"), report));
        bindings = project.inputActions;
    }
    void TearDown() override { engine::Prefs::Global().DeleteAll(); }
    std::string Keys(const std::string& action) const {
        return InputBindings::KeysText(bindings.Action(bindings.Find(action)).keys);
    }
    std::string Pad(const std::string& action) const {
        return InputBindings::PadText(bindings.Action(bindings.Find(action)).pad);
    }
    // The next start: the defaults with the stored bindings on top.
    InputBindings Restarted() const {
        InputBindings b = project.inputActions;
        std::vector<std::string> problems;
        b.ApplyStored(engine::Prefs::Global(), problems);
        EXPECT_TRUE(problems.empty());
        return b;
    }
    engine::Prefs& prefs = engine::Prefs::Global();
    engine::Project project;
    InputBindings bindings;
};

TEST_F(KeyRebindingTest, AKeyTakenByAnotherActionIsSwappedNotDuplicated) {
    ASSERT_TRUE(KeyRebinding::RebindKey(bindings, prefs, "attack", 0, Key::K));
    EXPECT_EQ(Keys("attack"), "K");
    EXPECT_EQ(Keys("knife"), "J");  // knife had K: it takes attack's old J
    EXPECT_EQ(bindings.ActionsOfKey(Key::K), (std::vector<engine::ActionId>{bindings.Find("attack")}));
    EXPECT_EQ(prefs.GetString("BIND_attack"), "K");
    EXPECT_EQ(prefs.GetString("BIND_knife"), "J");

    InputBindings next = Restarted();
    EXPECT_EQ(InputBindings::KeysText(next.Action(next.Find("attack")).keys), "K");
    EXPECT_EQ(InputBindings::KeysText(next.Action(next.Find("knife")).keys), "J");
}

TEST_F(KeyRebindingTest, SlotsAndEdgeCases) {
    struct Case {
        const char* action;
        size_t slot;
        Key key;
        const char* mine;
        const char* other;
        const char* otherKeys;
    } cases[] = {
        // A new slot past the end adds the key; the other action, which has more, loses it.
        {"talk", 5, Key::W, "E, W", "jump", "Space, Up"},
        // Its own key again in another slot is kept once.
        {"jump", 0, Key::Up, "Up, W", "left", "Left, A"},
        // The other already holds the old key: it just drops the taken one.
        {"pause", 0, Key::Escape, "Escape", "back", "P"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        bindings = project.inputActions;
        ASSERT_TRUE(KeyRebinding::RebindKey(bindings, prefs, c.action, c.slot, c.key));
        EXPECT_EQ(Keys(c.action), c.mine);
        EXPECT_EQ(Keys(c.other), c.otherKeys);
    }
    EXPECT_FALSE(KeyRebinding::RebindKey(bindings, prefs, "fly", 0, Key::F));
}

// With no old key to hand back, taking another action's last key would leave
// it unplayable (and an empty list does not survive a restart): refused whole.
TEST_F(KeyRebindingTest, AnotherActionsLastKeyOrButtonIsNotTakenIntoAnEmptySlot) {
    prefs.DeleteAll();
    EXPECT_FALSE(KeyRebinding::RebindKey(bindings, prefs, "talk", 1, Key::J));
    EXPECT_EQ(Keys("talk"), "E");
    EXPECT_EQ(Keys("attack"), "J");
    EXPECT_FALSE(KeyRebinding::RebindPad(bindings, prefs, "talk", 1, PadButton::Start));
    EXPECT_EQ(Pad("pause"), "Start");
    EXPECT_FALSE(prefs.HasKey("BIND_talk"));
    EXPECT_FALSE(prefs.HasKey("BIND_attack"));
    EXPECT_FALSE(prefs.HasKey("BIND_PAD_talk"));
    // Into a slot that holds a key, the same key is a swap.
    EXPECT_TRUE(KeyRebinding::RebindKey(bindings, prefs, "talk", 0, Key::J));
    EXPECT_EQ(Keys("talk"), "J");
    EXPECT_EQ(Keys("attack"), "E");
}

TEST_F(KeyRebindingTest, PadButtonsSwapTooAndAResetBringsEveryDefaultBack) {
    ASSERT_TRUE(KeyRebinding::RebindPad(bindings, prefs, "jump", 0, PadButton::X));
    EXPECT_EQ(Pad("jump"), "X");
    EXPECT_EQ(Pad("attack"), "A");
    KeyRebinding::RebindKey(bindings, prefs, "left", 0, Key::D);
    KeyRebinding::ResetToDefaults(bindings, prefs, project.inputActions);
    EXPECT_EQ(Pad("jump"), "A");
    EXPECT_EQ(Keys("left"), "Left, A");
    EXPECT_EQ(Keys("right"), "Right, D");
    EXPECT_FALSE(prefs.HasKey("BIND_left"));
    EXPECT_FALSE(prefs.HasKey("BIND_PAD_jump"));
}

}  // namespace
