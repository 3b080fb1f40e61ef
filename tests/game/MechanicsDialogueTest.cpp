// Dialogue zones on the real speech box resource, and fading signs.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "MechanicsTestWorld.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mechanics/DialogFade.h"
#include "game/mechanics/DialogueZoneCustom.h"
#include "kit/character/ActionAbility.h"
#include "kit/zones/SpeechBox.h"

namespace playertest {
namespace {

// Drives dialogue zones and fading signs through a timeline and checks what is on screen at chosen
// moments. The zone fixture puts a hero where a still detached zone will be; a test sets the
// zone's fields, Open activates it and waits until the hero counts as inside, and Press goes
// through the hero's action ability. After Mark, the times given to RunTo count from that point,
// while Seconds runs on from the present. The sign fixture has no such steps: it calls the trigger
// directly and reads the panel's alpha.
class DialogueZoneTest : public MechanicsWorld {
protected:
    void SetUp() override {
        Ground();
        LevelManagers();
        Hero(0);
        action = hero->Add<kit::ActionAbility>();
        // Detached, so a test can still change the zone before Open brings it into the world.
        SceneObject* o = world.CreateDetached("Guide");
        o->localPosition = {0, 1, 0};
        o->layer = kTriggerLayer;
        auto* box = o->Add<engine::BoxCollider>();
        box->size = {3, 2};
        box->isTrigger = true;
        zone = o->Add<game::DialogueZoneCustom>();
        zone->Dialogue = {"A", "B", "C"};
    }
    void Open() {
        world.ActivateTree(zone->Object(), nullptr);
        Frames(2);  // the hero's entry is reported
        ASSERT_TRUE(action->inButtonActivatedZone);
    }
    void Press() { action->PressAction(); }
    std::string Shown() const {
        kit::SpeechBox* b = zone->Box();
        return b && b->MessageText() ? b->MessageText()->text : "<no box>";
    }
    // -1 lies outside the range of an alpha, so a missing box cannot pass for one that has faded
    // out.
    float Alpha() const { return zone->Box() ? zone->Box()->Alpha() : -1; }
    bool ZoneOn() const { return zone->Object()->Get<engine::Collider>()->Enabled(); }
    bool Marker() const {
        return zone->Box() && zone->Box()->buttonMarker && zone->Box()->buttonMarker->ActiveSelf();
    }

    kit::ActionAbility* action = nullptr;
    game::DialogueZoneCustom* zone = nullptr;
};

TEST_F(DialogueZoneTest, PressesWalkThroughTheMessagesAndTheZoneRestsAfterwards) {
    Open();
    Mark();
    Press();
    ASSERT_NE(zone->Box(), nullptr);
    EXPECT_EQ(Shown(), "A");
    EXPECT_TRUE(Marker());
    RunTo(0.1);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.7f);
    RunTo(1);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Press();  // fades out over 0.2 s, waits 0.2 s, shows the next
    // The press came at 1 and the next message is due 0.2 s later. Looking at 1.16 and 1.24 leaves
    // 0.04 s on each side for the length of a frame.
    RunTo(1.16);
    EXPECT_EQ(Shown(), "A");
    RunTo(1.24);
    EXPECT_EQ(Shown(), "B");
    RunTo(2);
    Press();
    RunTo(2.24);
    EXPECT_EQ(Shown(), "C");
    RunTo(3);
    Press();  // after the last message: the box goes 0.2 s later
    RunTo(3.16);
    EXPECT_NE(zone->Box(), nullptr);
    RunTo(3.24);
    EXPECT_EQ(zone->Box(), nullptr);
    EXPECT_FALSE(ZoneOn());
    EXPECT_FALSE(zone->Activable());
    EXPECT_FALSE(action->inButtonActivatedZone);
    // The zone went off at about 3.2 and comes back between 5.16 and 5.3, a rest of two seconds.
    RunTo(5.16);
    EXPECT_FALSE(ZoneOn());
    RunTo(5.3);
    EXPECT_TRUE(ZoneOn());
    EXPECT_TRUE(zone->Activable());
    Frames(2);
    EXPECT_TRUE(action->inButtonActivatedZone);  // still inside: usable again
    Press();
    EXPECT_EQ(Shown(), "A");
}

TEST_F(DialogueZoneTest, WithoutButtonsMessagesAdvanceByThemselvesAndPressesAreIgnored) {
    zone->ButtonHandled = false;
    Open();
    Mark();
    Press();
    EXPECT_EQ(Shown(), "A");
    EXPECT_FALSE(Marker());
    RunTo(1);
    Press();  // ignored
    RunTo(3.16);
    EXPECT_EQ(Shown(), "A");
    RunTo(3.24);  // 3 s, then the fade-out and the wait
    EXPECT_EQ(Shown(), "B");
    // Each message takes about 3.2 s, 3 s of reading and 0.2 s of change: B comes at 3.2, C at
    // 6.4, and the box goes at 9.6, between the two checks below.
    RunTo(6.44);
    EXPECT_EQ(Shown(), "C");
    RunTo(9.36);
    EXPECT_NE(zone->Box(), nullptr);
    RunTo(9.7);
    EXPECT_EQ(zone->Box(), nullptr);
    EXPECT_FALSE(ZoneOn());
}

TEST_F(DialogueZoneTest, ThePlayerStaysFrozenForTheWholeConversation) {
    zone->CanMoveWhileTalking = false;
    Open();
    Press();
    EXPECT_EQ(character->conditionState.CurrentState(), kit::CharacterConditions::Frozen);
    Seconds(1);
    Press();
    Seconds(1);
    Press();
    Seconds(1);
    EXPECT_EQ(character->conditionState.CurrentState(), kit::CharacterConditions::Frozen);
    // The fourth press ends the talk, but the box takes 0.2 s to go: after 0.1 s the hero is still
    // frozen, after 0.3 s he is free.
    Press();
    Seconds(0.1f);
    EXPECT_EQ(character->conditionState.CurrentState(), kit::CharacterConditions::Frozen);
    Seconds(0.2f);
    EXPECT_EQ(character->conditionState.CurrentState(), kit::CharacterConditions::Normal);
}

TEST_F(DialogueZoneTest, AZoneUsedOnceSwitchesItselfOff) {
    zone->ActivableMoreThanOnce = false;
    Open();
    // Three presses show the three messages and the fourth closes the box. The 0.6 s between them
    // lets each change finish first.
    for (int i = 0; i < 4; ++i) {
        Press();
        Seconds(0.6f);
    }
    EXPECT_FALSE(zone->Object()->ActiveSelf());
    EXPECT_EQ(zone->Box(), nullptr);
    // Called directly, because a press could fail just for the hero no longer being in the zone;
    // the zone itself has to refuse.
    zone->StartDialogue();
    EXPECT_EQ(zone->Box(), nullptr);
}

TEST_F(DialogueZoneTest, AnEmptyDialogueEndsInTheSamePress) {
    zone->Dialogue.clear();
    Open();
    Press();
    EXPECT_EQ(zone->Box(), nullptr);
    EXPECT_FALSE(zone->Playing());
    EXPECT_FALSE(ZoneOn());
    Frames(1);
    // Box() only tells what the zone still holds; the search by name shows that no box was left in
    // the world.
    EXPECT_EQ(world.FindByName("DialogueBoxCustom"), nullptr);
}

// A build whose speech box resource is gone, or is not a speech box: a press
// opens nothing and leaves nothing behind, the hero is not kept frozen, the
// cause is logged, and the zone works again once the resource is back.
TEST_F(DialogueZoneTest, AMissingSpeechBoxResourceOpensNothingAndFreezesNobody) {
    const std::string root = engine::Resources::ContentRoot();
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("hilt-no-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    struct Restore {  // the real resources for the tests after this one, even when it fails
        std::string root;
        std::filesystem::path empty;
        ~Restore() {
            engine::Resources::SetContentRoot(root);
            engine::Resources::ClearCache();
            std::filesystem::remove_all(empty);
        }
    } restore{root, empty};
    struct Case {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"no such resource", [&] { engine::Resources::SetContentRoot(empty.string()); }},
        {"not a speech box",
         [] {
             engine::Resources::AddTemplate(game::DialogueZoneCustom::kBoxResource, {{"name", "NotABox"}});
         }},
    };
    zone->CanMoveWhileTalking = false;
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before the break. A speech box still in the cache would hide the missing
        // folder, and clearing afterwards would drop the template the second case puts in.
        engine::Resources::ClearCache();
        c.breakIt();
        engine::Log::ClearRecent();
        Press();
        EXPECT_EQ(zone->Box(), nullptr);
        EXPECT_FALSE(zone->Playing());
        EXPECT_EQ(character->conditionState.CurrentState(), kit::CharacterConditions::Normal);
        bool logged = false;
        for (const std::string& line : engine::Log::Recent())
            logged |=
                line.find("\"Dialog/DialogueBoxCustom\" is missing or has no SpeechBox") != std::string::npos;
        EXPECT_TRUE(logged);
        // Long enough for anything started by the failed press to show itself, and for the zone to
        // finish a rest.
        Seconds(3);
        EXPECT_EQ(world.FindByName("NotABox"), nullptr);
        EXPECT_EQ(zone->Box(), nullptr);

        engine::Resources::SetContentRoot(root);
        engine::Resources::ClearCache();
        Frames(2);
        ASSERT_TRUE(action->inButtonActivatedZone);
        Press();
        EXPECT_EQ(Shown(), "A");
        // A is showing, so these presses bring B, then C, then the end.
        for (int i = 0; i < 3; ++i) {
            Seconds(0.6f);
            Press();
        }
        // 0.2 s for the box to go and 2 s of rest make 2.2 s, so the next case finds a zone that
        // can be used.
        Seconds(2.5f);  // the conversation ends and the zone rests
        ASSERT_EQ(zone->Box(), nullptr);
    }
}

TEST_F(DialogueZoneTest, TheBoxTakesTheZonesLook) {
    zone->TextBackgroundColor = {0.2f, 0.1f, 0.3f, 0.9f};
    zone->TextColor = {1, 0.9f, 0.2f, 1};
    zone->TextFont = "DejaVu Serif";
    zone->TextSize = 30;
    zone->ArrowVisible = false;
    zone->DistanceFromTop = 0.5f;
    Open();
    Press();
    kit::SpeechBox* box = zone->Box();
    ASSERT_NE(box, nullptr);
    engine::Text* text = box->MessageText();
    EXPECT_EQ(text->font, "DejaVu Serif");
    EXPECT_EQ(text->fontSize, 30);
    EXPECT_EQ(text->color, zone->TextColor);
    EXPECT_EQ(box->panel->Get<engine::Image>()->color, zone->TextBackgroundColor);
    EXPECT_FALSE(box->arrow->ActiveSelf());
    EXPECT_FLOAT_EQ(box->Object()->Position().x, 0);
    // The collider is 2 high and centred at y 1, so its top is at 2.
    EXPECT_FLOAT_EQ(box->Object()->Position().y, 2.5f);  // the zone's top, plus 0.5
}

TEST_F(DialogueZoneTest, NoFontOrSizeKeepsTheBoxsOwn) {
    // Zero stands for no size of the zone's own, so the 22 below comes from the speech box.
    zone->TextSize = 0;
    Open();
    Press();
    ASSERT_NE(zone->Box(), nullptr);
    EXPECT_EQ(zone->Box()->MessageText()->font, "");
    EXPECT_EQ(zone->Box()->MessageText()->fontSize, 22);
}

TEST_F(DialogueZoneTest, NoPromptWhileTalkingOrResting) {
    Open();
    EXPECT_TRUE(zone->CanShowPrompt());
    Press();
    EXPECT_FALSE(zone->CanShowPrompt());
    for (int i = 0; i < 3; ++i) {
        Seconds(0.6f);
        Press();
    }
    // Past the 0.2 s the box needs to go but well inside the rest; the 2 s that follow reach
    // beyond its end.
    Seconds(0.5f);
    EXPECT_FALSE(zone->CanShowPrompt());
    Seconds(2);
    EXPECT_TRUE(zone->CanShowPrompt());
}

class DialogFadeTest : public MechanicsWorld {
protected:
    void SetUp() override {
        panel = Object("Panel", {});
        // Starts visible, so the 0 the first test expects can only come from the sign hiding its
        // panel.
        panel->Add<engine::GroupAlpha>()->alpha = 1;
        sign = Object("Sign", {})->Add<game::DialogFade>();
        sign->dialog = panel;
        player = Toucher("Player", "Player");
        // The sign needs its dialog set before this frame, in which it hides the panel.
        Frames(1);
    }
    float Alpha() const { return panel->Get<engine::GroupAlpha>()->alpha; }
    SceneObject* panel = nullptr;
    game::DialogFade* sign = nullptr;
    engine::Collider* player = nullptr;
};

// One entry is a fade-in of 0.5 s, a hold of 2 s and a fade-out of 0.5 s, so alpha is one half at
// 0.25 and again at 2.75. The second entry at 2.75 starts a new round that ends at about 5.75. Had
// the old fade-out kept running, the panel would be gone at 3 and not nearly full at 3.6.
TEST_F(DialogFadeTest, FadesInHoldsAndFadesOutOnEveryEntry) {
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Mark();
    sign->OnTriggerEntered(*player);
    RunTo(0.25);
    EXPECT_NEAR(Alpha(), 0.5f, 0.06f);
    RunTo(0.52);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    RunTo(2.48);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    RunTo(2.75);
    EXPECT_NEAR(Alpha(), 0.5f, 0.06f);
    sign->OnTriggerEntered(*player);  // again, while it fades out
    RunTo(3.6);
    EXPECT_GT(Alpha(), 0.95f);
    RunTo(6.2);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(DialogFadeTest, OthersDoNothing) {
    // Made without the second "Player" argument the fixture's player has. Half a second is a whole
    // fade-in, so one started by mistake would be plain to see.
    sign->OnTriggerEntered(*Toucher("Enemy"));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

}  // namespace
}  // namespace playertest
