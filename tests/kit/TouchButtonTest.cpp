/*
 * Loads a scene in which a TouchButton's press and release lists call a counter, then sends the
 * button pointer events directly and checks that both counts stay in step as it is switched off
 * and on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/log/Log.h"
#include "kit/ui/TouchButton.h"

namespace {

class KitPressCounter : public engine::Behaviour {
public:
    int presses = 0, releases = 0;
    void Pressed() { ++presses; }
    void Released() { ++releases; }
};
// Registration lets the scene's JSON reach the two methods by the names "Pressed" and "Released".
HILT_REGISTER(KitPressCounter, engine::Behaviour) {
    t.HILT_OP(Pressed).HILT_OP(Released);
}

TEST(TouchButtonTest, ActsOnlyWhileEnabledAndLetsGoWhenSwitchedOff) {
    engine::World world;
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
        {"name": "Hero", "components": [{"type": "KitPressCounter"}]},
        {"name": "Knife", "components": [{"type": "TouchButton",
            "onPress": [{"target": "Hero", "component": "KitPressCounter", "op": "Pressed"}],
            "onRelease": [{"target": "Hero", "component": "KitPressCounter", "op": "Released"}]}]}]})");
    engine::LoadReport report;
    ASSERT_TRUE(engine::SceneLoader::LoadJson(world, scene, "touch", report));
    auto* button = world.FindByName("Knife")->Get<kit::TouchButton>();
    auto* counter = world.FindByName("Hero")->Get<KitPressCounter>();
    engine::PointerEvent e;
    button->OnPointerDown(e);
    EXPECT_TRUE(button->IsPressed());
    // Switching off in mid-press runs the release list itself, so releases is 1 before any
    // pointer-up arrives.
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(counter->releases, 1);
    // A full press and release while off leaves both counts at 1.
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->releases, 1);
    button->SetEnabled(true);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    EXPECT_EQ(counter->presses, 2);
    EXPECT_EQ(counter->releases, 2);
}

}  // namespace
