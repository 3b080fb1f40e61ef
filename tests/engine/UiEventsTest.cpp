/*
 * Sends numbered fingers through UiEvents at pixel positions and checks which elements answer and
 * in what order. Each fixture builds a small canvas in a World of its own, and probe components on
 * it append short strings to one shared list that the tests compare with the expected calls. That
 * list and the finger state of UiEvents outlive a single test, so SetUp clears both before it
 * builds the scene, and TearDown lets go of the fingers while the world still exists. The first
 * fixture covers buttons, hit tests, bubbling, toggles and lookups; the second covers a finger
 * sliding between buttons.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using engine::Button;
using engine::SceneObject;
using engine::UiEvents;
using engine::Vec2;

namespace {

// A static inside a function, so it exists on first use whoever asks first. The components reach
// it without a link to the fixture.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// What the scene's bindings call.
class UiProbe : public engine::Behaviour {
public:
    void Record(std::string what) { Events().push_back(what); }
    void Flag(bool on) { Events().push_back(on ? "flag:on" : "flag:off"); }
};
HILT_REGISTER(UiProbe, engine::Behaviour) {
    t.HILT_OP(Record).HILT_OP(Flag);
}

// A behaviour that takes pointer events itself.
class PointerSpy : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent& e) override { Log("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Log("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Log("click", e); }
    void OnPointerEnter(const engine::PointerEvent& e) override { Log("enter", e); }
    void OnPointerExit(const engine::PointerEvent& e) override { Log("exit", e); }

private:
    void Log(const char* what, const engine::PointerEvent& e) {
        // Gives texts such as Inner.down#2: the object, the event and the finger.
        Events().push_back(Object()->name + "." + what + "#" + std::to_string(e.finger));
    }
};
HILT_REGISTER(PointerSpy, engine::Behaviour) {}

nlohmann::json Binding(const std::string& what) {
    return {{"target", "Probe"}, {"component", "UiProbe"}, {"op", "Record"}, {"arg", what}};
}

// A button at x..x+100, y 100..200, with a stretched label over it.
nlohmann::json ButtonDesc(const std::string& name, float x) {
    // With both anchors and the pivot at 0, anchoredPosition is the offset of a corner and
    // sizeDelta the full size: A at x 100 covers 100 to 200. The label's anchors run from 0 to 1
    // with no extra size, so it covers the same area as the button, and a press on the button also
    // lands on its Text.
    return {{"name", name},
            {"components",
             {{{"type", "UiRect"},
               {"anchorMin", {0, 0}},
               {"anchorMax", {0, 0}},
               {"pivot", {0, 0}},
               {"anchoredPosition", {x, 100}},
               {"sizeDelta", {100, 100}}},
              {{"type", "Image"}},
              {{"type", "Button"},
               {"onPress", {Binding(name + ".press")}},
               {"onRelease", {Binding(name + ".release")}},
               {"onClick", {Binding(name + ".click")}}}}},
            {"children",
             {{{"name", "Label"},
               {"components",
                {{{"type", "UiRect"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                 {{"type", "Text"}, {"text", name}}}}}}}};
}

class UiEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UiScreen::SetPixelSize(1280, 720);
        Events().clear();
        UiEvents::CancelAll();
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Probe"}, {"components", {{{"type", "UiProbe"}}}}},
                                  {{"name", "Canvas"},
                                   {"components", {{{"type", "Canvas"}}}},
                                   {"children", {ButtonDesc("A", 100), ButtonDesc("B", 300)}}}}}};
        engine::LoadReport report;
        ASSERT_TRUE(engine::SceneLoader::LoadJson(world, scene, "ui-events", report));
        canvas = world.FindByName("Canvas");
        a = canvas->Find("A")->Get<Button>();
        b = canvas->Find("B")->Get<Button>();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(a && b);
    }
    // Runs before the fixture and its world are destroyed, so no finger is left holding a
    // component that is gone.
    void TearDown() override { UiEvents::CancelAll(); }

    // A plain element with an Image, for hit tests.
    SceneObject* Panel(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        // x and y are measured from the parent's corner, so a panel at (50, 50) in one at (600,
        // 300) starts at (650, 350). The Image makes it an element that can be hit; it gets no
        // handler.
        SceneObject* o = world.CreateObject(name, parent);
        auto* r = o->Add<engine::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {w, h};
        o->Add<engine::Image>();
        return o;
    }

    engine::World world;
    SceneObject* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(UiEventsTest, TwoFingersHoldTwoButtonsIndependently) {
    UiEvents::PointerDown(0, {150, 150});
    UiEvents::PointerDown(1, {350, 150});
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());

    UiEvents::PointerUp(0, {150, 150});
    EXPECT_EQ(Events(), (Strings{"A.press", "B.press", "A.release", "A.click"}));
    EXPECT_FALSE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed()) << "lifting one finger leaves the other's button held";

    UiEvents::PointerMove(1, {700, 500});
    UiEvents::PointerUp(1, {700, 500});  // released away from B: no click
    EXPECT_EQ(Events(), (Strings{"A.press", "B.press", "A.release", "A.click", "B.release"}));
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(UiEventsTest, TheSameButtonUnderTwoFingersIsPressedUntilTheLastLifts) {
    UiEvents::PointerDown(0, {120, 120});
    UiEvents::PointerDown(1, {180, 180});
    UiEvents::PointerUp(0, {120, 120});
    EXPECT_TRUE(a->IsPressed());
    UiEvents::PointerUp(1, {180, 180});
    EXPECT_FALSE(a->IsPressed());
    // One press serves both fingers. The first lift is over A and clicks, but the release waits
    // for the last finger, so the order is press, click, release, click.
    EXPECT_EQ(Events(), (Strings{"A.press", "A.click", "A.release", "A.click"}));
}

TEST_F(UiEventsTest, ReleaseGoesToThePressedButtonClickOnlyOverIt) {
    UiEvents::PointerDown(0, {150, 150});
    UiEvents::PointerUp(0, {350, 150});  // over B
    EXPECT_EQ(Events(), (Strings{"A.press", "A.release"}));
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(UiEventsTest, NonInteractableButtonsSwallowThePointerAndDoNothing) {
    a->interactable = false;
    UiEvents::PointerDown(0, {150, 150});
    UiEvents::PointerUp(0, {150, 150});
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(UiEventsTest, HitTestPicksTheTopmostHittableElement) {
    // change is a plain function pointer, so the lambdas cannot capture; they are handed the front
    // panel and its canvas. frontWins is the expected result at the point where both panels lie.
    struct Case {
        const char* what;
        void (*change)(SceneObject* front, SceneObject* frontCanvas);
        bool frontWins;
    };
    // Each row starts from a scene where the front panel wins. The first changes nothing: both
    // canvases have the same order, and the later one is on top. A group at alpha 0 still takes
    // the hit, since blocking and not visibility decides.
    const Case cases[] = {
        {"later sibling is on top", [](SceneObject*, SceneObject*) {}, true},
        {"inactive", [](SceneObject* f, SceneObject*) { f->SetActive(false); }, false},
        {"scaled to zero",
         [](SceneObject* f, SceneObject*) {
             f->localScale = {0, 0, 1};
         },
         false},
        {"raycastTarget off",
         [](SceneObject* f, SceneObject*) { f->Get<engine::UiRect>()->raycastTarget = false; }, false},
        {"group that lets rays through",
         [](SceneObject* f, SceneObject*) { f->Add<engine::GroupAlpha>()->blocksRaycasts = false; }, false},
        {"parent group that lets rays through",
         [](SceneObject*, SceneObject* c) { c->Add<engine::GroupAlpha>()->blocksRaycasts = false; }, false},
        {"invisible but blocking group",
         [](SceneObject* f, SceneObject*) { f->Add<engine::GroupAlpha>()->alpha = 0; }, true},
        {"its canvas sorts below",
         [](SceneObject*, SceneObject* c) { c->Get<engine::Canvas>()->sortingOrder = -1; }, false},
        {"no image, text or handler",
         [](SceneObject* f, SceneObject*) { f->GetWorld().DestroyComponent(f->Get<engine::Image>()); },
         false},
    };
    for (const Case& c : cases) {
        SceneObject* backCanvas = world.CreateObject("BackCanvas");
        backCanvas->Add<engine::Canvas>();
        SceneObject* back = Panel("Back", backCanvas, 500, 400, 200, 200);
        SceneObject* frontCanvas = world.CreateObject("FrontCanvas");
        frontCanvas->Add<engine::Canvas>();
        SceneObject* front = Panel("Front", frontCanvas, 550, 450, 100, 100);
        c.change(front, frontCanvas);
        world.Frame(0.02f);  // destroyed components go
        // Back covers 500 to 700 by 400 to 600, and Front 550 to 650 by 450 to 550. The first
        // point lies in both, the second only in Back and the third in neither, so a change to
        // Front must not affect the last two.
        EXPECT_EQ(UiEvents::HitTest({600, 500}), c.frontWins ? front : back) << c.what;
        EXPECT_EQ(UiEvents::HitTest({510, 410}), back) << c.what;
        EXPECT_EQ(UiEvents::HitTest({900, 100}), nullptr) << c.what;
        world.Destroy(backCanvas);
        world.Destroy(frontCanvas);
        // Lets the destroyed canvases go before the next row builds its panels in the same place.
        world.Frame(0.02f);
    }
}

TEST_F(UiEventsTest, LabelsDoNotStealTaps) {
    // A wide text strip over both buttons, drawn after them.
    SceneObject* strip = world.CreateObject("Strip", canvas);
    auto* r = strip->Add<engine::UiRect>();
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    r->anchoredPosition = {0, 120};
    r->sizeDelta = {1280, 40};
    strip->Add<engine::Text>()->text = "Swords 3";
    // The strip covers y 120 to 160, and the button's own label covers this point as well, but
    // neither has a handler, and HitTest gives the button itself.
    EXPECT_EQ(UiEvents::HitTest({150, 140}), a->Object());
}

TEST_F(UiEventsTest, EventsBubbleToTheNearestEnabledHandler) {
    SceneObject* outer = Panel("Outer", canvas, 600, 300, 300, 300);
    outer->Add<PointerSpy>();
    SceneObject* inner = Panel("Inner", outer, 50, 50, 100, 100);
    auto* innerSpy = inner->Add<PointerSpy>();

    // Inner covers 650 to 750 by 350 to 450, so this is its centre, and Outer lies there too. The
    // events stop at the first enabled handler, so Outer hears nothing. Enter comes before down,
    // and the lift ends with an exit after the click.
    UiEvents::PointerDown(2, {700, 400});
    UiEvents::PointerUp(2, {700, 400});
    EXPECT_EQ(Events(),
              (Strings{"Inner.enter#2", "Inner.down#2", "Inner.up#2", "Inner.click#2", "Inner.exit#2"}));

    Events().clear();
    innerSpy->SetEnabled(false);
    UiEvents::PointerDown(2, {700, 400});
    UiEvents::PointerUp(2, {700, 400});
    EXPECT_EQ(Events(),
              (Strings{"Outer.enter#2", "Outer.down#2", "Outer.up#2", "Outer.click#2", "Outer.exit#2"}));
}

TEST_F(UiEventsTest, MovingAFingerEntersAndExits) {
    SceneObject* pad = Panel("Pad", canvas, 600, 300, 100, 100);
    pad->Add<PointerSpy>();
    // The finger goes down on empty space. Sliding onto the pad brings one enter and leaving it
    // one exit; the second move inside adds nothing, and there is no down or up because the press
    // did not start there.
    UiEvents::PointerDown(0, {10, 10});
    UiEvents::PointerMove(0, {650, 350});
    UiEvents::PointerMove(0, {660, 360});
    UiEvents::PointerMove(0, {10, 10});
    UiEvents::PointerUp(0, {10, 10});
    EXPECT_EQ(Events(), (Strings{"Pad.enter#0", "Pad.exit#0"}));
}

TEST_F(UiEventsTest, CancelAllReleasesHeldButtonsWithoutClicks) {
    UiEvents::PointerDown(0, {150, 150});
    UiEvents::PointerDown(1, {350, 150});
    UiEvents::CancelAll();
    EXPECT_EQ(Events(), (Strings{"A.press", "B.press", "A.release", "B.release"}));
    EXPECT_FALSE(a->IsPressed());
    EXPECT_FALSE(b->IsPressed());
    UiEvents::PointerUp(0, {150, 150});  // the finger was cancelled: nothing more
    EXPECT_EQ(Events().size(), 4u);
}

TEST_F(UiEventsTest, AButtonHiddenWhileHeldIsNotLeftPressed) {
    UiEvents::PointerDown(0, {150, 150});
    // Hiding the button ends the press with no release and no click in the list, and showing it
    // again must not bring the press back.
    a->Object()->SetActive(false);
    UiEvents::PointerUp(0, {150, 150});
    a->Object()->SetActive(true);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(Events(), (Strings{"A.press"}));
}

TEST_F(UiEventsTest, PressOpFiresTheWholeClick) {
    a->Press();
    EXPECT_EQ(Events(), (Strings{"A.press", "A.release", "A.click"}));
}

TEST_F(UiEventsTest, ToggleFlipsOnClickShowsItsCheckmarkAndPassesTheValue) {
    // The checkmark is named by its path from the root. onValueChanged has no arg, which leaves
    // that place to the toggle's new value.
    nlohmann::json desc = {
        {"objects",
         {{{"name", "Options"},
           {"components", {{{"type", "Canvas"}, {"sortingOrder", 5}}}},
           {"children",
            {{{"name", "Sound"},
              {"components",
               {{{"type", "UiRect"},
                 {"anchorMin", {0, 0}},
                 {"anchorMax", {0, 0}},
                 {"pivot", {0, 0}},
                 {"anchoredPosition", {800, 100}},
                 {"sizeDelta", {60, 60}}},
                {{"type", "Image"}},
                {{"type", "Toggle"},
                 {"isOn", false},
                 {"checkmark", "Options/Sound/Check"},
                 {"onValueChanged", {{{"target", "Probe"}, {"component", "UiProbe"}, {"op", "Flag"}}}}}}},
              {"children",
               {{{"name", "Check"}, {"components", {{{"type", "UiRect"}}, {{"type", "Image"}}}}}}}}}}}}}};
    engine::LoadReport report;
    ASSERT_TRUE(engine::SceneLoader::LoadJson(world, desc, "toggle", report));
    SceneObject* sound = world.FindByPath("Options/Sound");
    ASSERT_NE(sound, nullptr);
    auto* toggle = sound->Get<engine::Toggle>();
    SceneObject* check = sound->Find("Check");
    EXPECT_FALSE(check->ActiveSelf()) << "the checkmark follows isOn from the start";

    // The toggle covers 800 to 860 by 100 to 160. No frame runs between the tap and the checks, so
    // the value and the checkmark change within these calls.
    UiEvents::PointerDown(0, {810, 110});
    UiEvents::PointerUp(0, {810, 110});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_TRUE(check->ActiveSelf());
    // Setting the value from code calls the binding just as a tap does, but only when the value
    // changes.
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);  // no change, no call
    EXPECT_FALSE(check->ActiveSelf());
    EXPECT_EQ(Events(), (Strings{"flag:on", "flag:off"}));
}

TEST_F(UiEventsTest, FindsElementsByInputButtonAndName) {
    a->Object()->Get<engine::UiRect>()->inputButton = "jump";
    EXPECT_EQ(UiEvents::FindByInputButton("jump"), a->Object());
    EXPECT_EQ(UiEvents::FindByInputButton("attack"), nullptr);
    EXPECT_EQ(UiEvents::FindByName("B"), b->Object());

    // A second "jump" on a dialog above wins while it can be pressed.
    SceneObject* dialog = world.CreateObject("Dialog");
    dialog->Add<engine::Canvas>()->sortingOrder = 1;
    SceneObject* other = Panel("DialogJump", dialog, 0, 0, 50, 50);
    other->Get<engine::UiRect>()->inputButton = "jump";
    // The dialog sorts above the fixture's canvas, so its element is found first. Scaled to zero
    // it cannot be hit, and the search falls back to A.
    EXPECT_EQ(UiEvents::FindByInputButton("jump"), other);
    other->localScale = {0, 0, 1};
    EXPECT_EQ(UiEvents::FindByInputButton("jump"), a->Object());

    b->Object()->SetActive(false);
    EXPECT_EQ(UiEvents::FindByName("B"), nullptr);
}

}  // namespace

namespace {

// Buttons a finger slides between: two of the group "move" side by side,
// one of "jump" beyond them, and an ordinary one that takes no slides.
class SlideSpy : public engine::Behaviour, public engine::PointerHandler {
public:
    // Decides how a slide treats this button: moving within one group hands the press over, moving
    // to another group adds a press, and an empty name takes no slides.
    std::string group;
    // Downs less ups, so 0 means let go; a down sent twice would show as 2.
    int held = 0;
    void OnPointerDown(const engine::PointerEvent& e) override { Log("down", e), ++held; }
    void OnPointerUp(const engine::PointerEvent& e) override { Log("up", e), --held; }
    void OnPointerClick(const engine::PointerEvent& e) override { Log("click", e); }
    std::string_view SlideGroup() const override { return group; }

private:
    void Log(const char* what, const engine::PointerEvent& e) {
        Events().push_back(Object()->name + "." + what + "#" + std::to_string(e.finger));
    }
};
HILT_REGISTER(SlideSpy, engine::Behaviour) {}

class UiSlideTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::UiScreen::SetPixelSize(1280, 720);
        Events().clear();
        UiEvents::CancelAll();
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->Add<engine::Canvas>();
        left = Spy(canvas, "Left", 0, "move");
        right = Spy(canvas, "Right", 100, "move");
        jump = Spy(canvas, "Jump", 200, "jump");
        plain = Spy(canvas, "Plain", 300, "");
    }
    void TearDown() override { UiEvents::CancelAll(); }

    // A 100 x 100 button at x..x+100, y 100..200.
    SlideSpy* Spy(SceneObject* canvas, const std::string& name, float x, const std::string& group) {
        SceneObject* o = world.CreateObject(name, canvas);
        auto* r = o->Add<engine::UiRect>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {x, 100};
        r->sizeDelta = {100, 100};
        o->Add<engine::Image>();
        auto* spy = o->Add<SlideSpy>();
        spy->group = group;
        return spy;
    }
    // The buttons stand in a row, so x alone picks one: Left from 0, Right from 100, Jump from 200
    // and Plain from 300. A y of 150 is the middle of the row.
    static Vec2 Over(float x) { return {x, 150}; }

    engine::World world;
    SlideSpy *left = nullptr, *right = nullptr, *jump = nullptr, *plain = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(UiSlideTest, AFingerSlidingBetweenDirectionsLetsGoOfTheOneItLeft) {
    UiEvents::PointerDown(0, Over(150));  // right
    UiEvents::PointerMove(0, Over(160));
    UiEvents::PointerMove(0, Over(50));  // onto left
    EXPECT_EQ(right->held, 0);
    EXPECT_EQ(left->held, 1);
    UiEvents::PointerUp(0, Over(50));
    // Right gets its up before Left gets its down, and no click, as the finger lifted over Left.
    EXPECT_EQ(Events(), (Strings{"Right.down#0", "Right.up#0", "Left.down#0", "Left.up#0", "Left.click#0"}));
    EXPECT_EQ(left->held, 0);
}

TEST_F(UiSlideTest, AThumbRolledFromADirectionOntoJumpHoldsBoth) {
    UiEvents::PointerDown(0, Over(150));
    // Jump is in another group, so its press is added and Right keeps its own.
    UiEvents::PointerMove(0, Over(250));  // onto jump
    EXPECT_EQ(right->held, 1);
    EXPECT_EQ(jump->held, 1);
    UiEvents::PointerMove(0, Over(50));  // back across to left: right goes, jump stays
    EXPECT_EQ(right->held, 0);
    EXPECT_EQ(left->held, 1);
    EXPECT_EQ(jump->held, 1);
    UiEvents::PointerMove(0, Over(700));  // off every button
    EXPECT_EQ(left->held + jump->held + right->held, 0);
    // The finger is still down after leaving the buttons, so coming back presses again without a
    // new PointerDown.
    UiEvents::PointerMove(0, Over(150));  // and back onto one
    EXPECT_EQ(right->held, 1);
    UiEvents::PointerUp(0, Over(150));
    EXPECT_EQ(left->held + jump->held + right->held, 0);
}

TEST_F(UiSlideTest, OtherFingersAndButtonsThatTakeNoSlidesKeepTheirPresses) {
    UiEvents::PointerDown(1, Over(250));  // a second finger on jump
    UiEvents::PointerDown(0, Over(150));
    // Plain takes no slides, so for Right this counts as leaving: it is let go, and Plain gets no
    // down. Finger 1 still holds Jump, which the slide of finger 0 must not touch.
    UiEvents::PointerMove(0, Over(350));  // onto the plain button: a slide off right
    EXPECT_EQ(right->held, 0);
    EXPECT_EQ(plain->held, 0);
    EXPECT_EQ(jump->held, 1);
    UiEvents::PointerUp(0, Over(350));
    EXPECT_EQ(plain->held, 0);
    // A finger that went down on a plain button keeps it wherever it goes.
    UiEvents::PointerDown(2, Over(350));
    // This finger started on a button with no group, so passing over Right presses nothing.
    UiEvents::PointerMove(2, Over(150));
    EXPECT_EQ(plain->held, 1);
    EXPECT_EQ(right->held, 0);
    UiEvents::PointerUp(2, Over(150));
    EXPECT_EQ(plain->held, 0);
    EXPECT_EQ(jump->held, 1);
    UiEvents::PointerUp(1, Over(250));
    EXPECT_EQ(jump->held, 0);
}

}  // namespace
