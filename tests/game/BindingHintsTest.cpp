// Hints in the levels name the keys and pad buttons as bound now: a sign's
// "{action}" and a dialogue zone's prompt change with a rebinding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ShippedContentTest.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/mechanics/DialogueZoneCustom.h"
#include "game/mechanics/SignText.h"
#include "game/ui/BindingLabels.h"
#include "game/ui/KeyRebinding.h"
#include "kit/zones/SpeechBox.h"

namespace {

using game::BindingLabels;

// The bindings cover an action with keys and pad, one with keys only and one with a pad button
// only.
TEST(BindingLabelsFill, EachPlaceholderBecomesItsActionsFirstKeyAndPad) {
    engine::InputBindings b;
    std::string error;
    ASSERT_TRUE(engine::InputBindings::FromJson(nlohmann::json::parse(R"([
        {"name": "jump", "keys": ["Space", "Up"], "pad": ["A"]},
        {"name": "talk", "keys": ["E"]},
        {"name": "dash", "pad": ["RightShoulder"]}])"),
                                                "test", b, error))
        << error;
    // Jump has two keys but shows just the first, then the pad button after a slash; an action
    // with one kind of binding gets no slash. RightShoulder is shown by its label, RB. An unknown
    // action, an unclosed brace and empty braces all stay as typed.
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"{jump} jumps", "SPACE / A jumps"},
        {"{talk} to talk, {jump} to jump", "E to talk, SPACE / A to jump"},
        {"{dash}!", "RB!"},
        {"{fly} stays as written", "{fly} stays as written"},
        {"no end {jump", "no end {jump"},
        {"{}", "{}"},
        {"plain words", "plain words"},
    };
    for (const Case& c : cases) EXPECT_EQ(BindingLabels::Fill(c.text, b), c.shown) << c.text;
}

class BindingHintsTest : public gametest::ShippedContentTest {
protected:
    void SetUp() override {
        SetUpShipped(true);
        engine::LoadReport load;
        // A fatal failure in SetUp keeps the test body from running, so no test reads signs from a
        // level that did not load.
        ASSERT_TRUE(world.GetScenes().LoadNow("Level 1", &load));
        Seconds(0.1f);
    }
    // As the options panel does it: stored, then handed to the input.
    void Rebind(const std::string& action, engine::Key key) {
        // This is a copy: the running input keeps its old bindings until SetBindings hands the
        // changed ones back.
        engine::InputBindings b = input->Bindings();
        ASSERT_TRUE(game::KeyRebinding::RebindKey(b, engine::Prefs::Global(), action, 0, key));
        input->SetBindings(b);
        // The signs are read right after this, so they need a few frames to pick up the new key.
        Seconds(0.05f);
    }
    // Searches the raw message, where the placeholder survives every rebinding, but returns the
    // text on display. The first match wins; without one, the returned marker makes the comparison
    // fail with a readable reason.
    std::string SignSaying(const std::string& placeholder) {
        for (game::SignText* s : world.FindAll<game::SignText>())
            if (s->message.find(placeholder) != std::string::npos && s->text) return s->text->text;
        return "<no sign with " + placeholder + ">";
    }
};

TEST_F(BindingHintsTest, TheFirstLevelsSignsNameTheKeysAsBoundNow) {
    EXPECT_EQ(SignSaying("{jump}"), "Press SPACE / A to jump");
    // Only the key part should change: J / X becomes H / X below, with the pad button kept.
    EXPECT_NE(SignSaying("{attack}").find("J / X"), std::string::npos) << SignSaying("{attack}");
    Rebind("jump", engine::Key::Q);
    EXPECT_EQ(SignSaying("{jump}"), "Press Q / A to jump");
    Rebind("attack", engine::Key::H);
    EXPECT_NE(SignSaying("{attack}").find("H / X"), std::string::npos) << SignSaying("{attack}");
}

TEST_F(BindingHintsTest, ADialogueZonesPromptSaysWhichKeyTalks) {
    engine::SceneObject* o = engine::SceneLoader::Instantiate("DialogueZone", {2000, 0, 0}, {});
    ASSERT_NE(o, nullptr);
    Seconds(0.05f);
    auto* zone = o->Get<game::DialogueZoneCustom>();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->buttonPrompt);
    // Looks the hint up afresh on each call, so the check after the rebinding does not rely on an
    // old pointer.
    auto Said = [&] {
        engine::SceneObject* hint = zone->buttonPrompt ? zone->buttonPrompt->Find("Canvas/Hint") : nullptr;
        return hint ? hint->Get<engine::Text>()->text : std::string("<no hint>");
    };
    EXPECT_EQ(Said(), "E / RB to talk");
    // Drawn over the prompt's place in the world, not at the canvas's corner.
    const engine::Camera* cam = engine::Camera::Main();
    ASSERT_NE(cam, nullptr);
    const auto* rect = zone->buttonPrompt->Find("Canvas/Hint")->Get<engine::UiRect>();
    // Turns the prompt's world position into canvas units so it can be compared with the hint's
    // anchor.
    const engine::Vec2 over = cam->WorldToCanvas(zone->buttonPrompt->Position2D());
    EXPECT_NEAR(rect->anchoredPosition.x, over.x, 1);
    // Canvas y grows downwards, so a smaller y is higher on the screen.
    EXPECT_LT(rect->anchoredPosition.y, over.y) << "above it";
    Rebind("talk", engine::Key::F);
    EXPECT_EQ(Said(), "F / RB to talk");
}

}  // namespace
