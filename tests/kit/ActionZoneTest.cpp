/*
 * Checks a trigger zone that runs a scene binding for the player standing in it, and the speech
 * box made from its shipped template. Each zone test calls Build with its own zone fields, walks a
 * hero in and reads a counter on a second object, so the whole path from zone to bound operation
 * is run. Build has to come first, because it fills the pointers that the walking helpers and the
 * tests use. The speech box test places the box by camera and steps its fades frame by frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitTestWorld.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "kit/character/ActionAbility.h"
#include "kit/zones/ActionZone.h"
#include "kit/zones/SpeechBox.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

// The target of the zone's scene binding.
class KitZoneCounter : public engine::Behaviour {
public:
    int opened = 0;
    void Open() { ++opened; }
};
// The scene JSON names the component type and the operation as strings, so both are registered
// under these names for the zone's binding to reach Open.
HILT_REGISTER(KitZoneCounter, engine::Behaviour) {
    t.HILT_OP(Open);
}

class ActionZoneTest : public KitWorld {
protected:
    // The zone refers to its prompt by name, so the template is registered here, before Build
    // loads a scene that asks for it.
    ActionZoneTest() {
        engine::Resources::AddTemplate("KitTest/Prompt", nlohmann::json::parse(R"({"name": "Prompt"})"));
        Ground();
    }
    // Loads a door and a zone, then adds the hero. The zone spans x 5 to 7 and y 0 to 3, and the
    // hero starts outside it at x 2. The return type must stay void, since gtest's fatal
    // assertions return from the function they stand in.
    void Build(const std::string& zoneFields) {
        nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
            {"name": "Door", "components": [{"type": "KitZoneCounter"}]},
            {"name": "Zone", "position": [6, 1.5], "components": [
                {"type": "BoxCollider", "size": [2, 3], "isTrigger": true},
                {"type": "ActionZone", "buttonPromptTemplate": "KitTest/Prompt",
                 "onActivation": [{"target": "Door", "component": "KitZoneCounter", "op": "Open"}]}]}]})");
        // Picks the ActionZone by position, so reordering the objects or components above breaks
        // this merge. Keys in zoneFields replace or join those already there, and an empty object
        // changes nothing.
        scene["objects"][1]["components"][1].update(nlohmann::json::parse(zoneFields));
        engine::LoadReport report;
        ASSERT_TRUE(engine::SceneLoader::LoadJson(world, scene, "zone-test", report))
            << report.errors.front();
        zone = world.FindByName("Zone")->Get<kit::ActionZone>();
        counter = world.FindByName("Door")->Get<KitZoneCounter>();
        hero = Hero({2, 0.75f});
        action = hero->Object()->Add<kit::ActionAbility>();
        Frames(3);
    }
    // Holds the input until the hero reaches the zone's centre at x 6. The cap of 300 frames ends
    // the loop if something stops him, and the assertion then reports it.
    void WalkIn() {
        hero->FindAbility<kit::WalkAbility>()->SetWalkInput(1);
        for (int i = 0; i < 300 && hero->Object()->Position().x < 6; ++i) Frames(1);
        ASSERT_GE(hero->Object()->Position().x, 6);
        hero->FindAbility<kit::WalkAbility>()->SetWalkInput(0);
        Frames(2);
    }
    void WalkOut() {
        hero->FindAbility<kit::WalkAbility>()->SetWalkInput(1);
        // The zone's right edge is at 7, so stopping at 9 leaves two units for the width of his
        // body.
        for (int i = 0; i < 300 && hero->Object()->Position().x < 9; ++i) Frames(1);
        ASSERT_GE(hero->Object()->Position().x, 9);
        hero->FindAbility<kit::WalkAbility>()->SetWalkInput(0);
        Frames(2);
    }
    kit::ActionZone* zone = nullptr;
    KitZoneCounter* counter = nullptr;
    kit::Character* hero = nullptr;
    kit::ActionAbility* action = nullptr;
};

TEST_F(ActionZoneTest, PressInsideRunsTheBindingAndPressOutsideDoesNothing) {
    Build(R"({"alwaysShowPrompt": false})");
    action->PressAction();
    EXPECT_EQ(counter->opened, 0);
    EXPECT_FALSE(zone->buttonPrompt);
    WalkIn();
    EXPECT_TRUE(action->inButtonActivatedZone);
    EXPECT_EQ(action->buttonActivatedZone.Get(), zone);
    EXPECT_EQ(zone->characterButtonActivation.Get(), action);
    ASSERT_TRUE(zone->buttonPrompt);
    EXPECT_NEAR(zone->buttonPrompt->Position().y, 3.5f, 1e-3);  // top of the zone plus the offset
    action->PressAction();
    action->PressAction();
    EXPECT_EQ(counter->opened, 2);
    WalkOut();
    EXPECT_FALSE(action->inButtonActivatedZone);
    EXPECT_FALSE(zone->buttonPrompt);
    action->PressAction();
    EXPECT_EQ(counter->opened, 2);
}

TEST_F(ActionZoneTest, LimitedUsesRunOutAndTakeThePromptAway) {
    Build(R"({"unlimitedActivations": false, "maxNumberOfActivations": 1})");
    EXPECT_TRUE(zone->buttonPrompt);  // always shown while usable
    WalkIn();
    action->PressAction();
    // The press before spent the one permitted use, so this one leaves the count at 1.
    action->PressAction();
    EXPECT_EQ(counter->opened, 1);
    Frames(1);
    EXPECT_FALSE(zone->buttonPrompt);
}

// Nothing presses the button. The hero stays inside for several frames, yet the count is 1:
// entering fires the binding, staying does not.
TEST_F(ActionZoneTest, AutoActivationFiresOnEntry) {
    Build(R"({"autoActivation": true})");
    WalkIn();
    EXPECT_EQ(counter->opened, 1);
}

TEST_F(ActionZoneTest, FrozenPlayerCanStillPressButNotTheDead) {
    Build("{}");
    WalkIn();
    hero->Freeze();
    action->PressAction();
    EXPECT_EQ(counter->opened, 1);
    // Unfrozen first, so that death alone is what stops the next press.
    hero->UnFreeze();
    hero->OnDeath();
    action->PressAction();
    EXPECT_EQ(counter->opened, 1);
}

class SpeechBoxTest : public KitWorld {};

TEST_F(SpeechBoxTest, ShippedTemplateStandsAboveItsPointAndFades) {
    SceneObject* camObject = Object("Camera", {0, 0});
    camObject->Add<engine::Camera>();
    SceneObject* box = engine::SceneLoader::Instantiate("kit/SpeechBox", {2, 3, 0});
    ASSERT_NE(box, nullptr);
    auto* speech = box->Get<kit::SpeechBox>();
    ASSERT_NE(speech, nullptr);
    ASSERT_NE(speech->MessageText(), nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(speech->Alpha(), 0);

    auto* rect = speech->panel->Get<engine::UiRect>();
    engine::Vec2 expected = engine::Camera::Main()->WorldToCanvas({2, 3});
    EXPECT_NEAR(rect->anchoredPosition.x, expected.x, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition.y, expected.y, 1e-3);
    // Canvas y grows downward, so y + h is the panel's bottom edge.
    engine::UiRect::Rect r = rect->CanvasRect();
    EXPECT_NEAR(r.y + r.h, expected.y, 1e-3);  // the panel sits above the point

    speech->ChangeColor({0, 0, 0, 1}, {1, 1, 0, 1});
    speech->SetText("Hello");
    speech->SetAlignment(3);
    speech->ButtonActive(false);
    speech->HideArrow();
    EXPECT_EQ(speech->MessageText()->text, "Hello");
    EXPECT_EQ(speech->MessageText()->align, "left");
    EXPECT_EQ(speech->MessageText()->color, (engine::Color{1, 1, 0, 1}));
    EXPECT_FALSE(speech->buttonMarker->ActiveSelf());
    EXPECT_FALSE(speech->arrow->ActiveSelf());

    speech->FadeIn(0.2f);
    // A frame is 0.02 s, so 5 frames cover 0.1 s of the 0.2 s fade, about half. The 6 that follow
    // bring it to 0.22 s, past the end, where alpha rests at 1.
    Frames(5);
    EXPECT_GT(speech->Alpha(), 0.3f);
    EXPECT_LT(speech->Alpha(), 0.7f);
    Frames(6);
    EXPECT_FLOAT_EQ(speech->Alpha(), 1);
    speech->FadeOut(0.2f);
    Frames(11);
    EXPECT_FLOAT_EQ(speech->Alpha(), 0);
}

}  // namespace
