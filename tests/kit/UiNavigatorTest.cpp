/*
 * Checks how the focus moves between buttons by key, stick and pad, and how a dialog takes the
 * focus over and hands it back. The fixture builds a fresh world and scene, queues input events
 * and runs frames to deliver them; clicks come back through a probe into one shared list that the
 * tests compare. Focus starts on A, and tests reach other buttons by real key moves. The geometry
 * behind the moves is also tested without a world, on plain points and half sizes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "kit/ui/FocusSearch.h"
#include "kit/ui/UiFocusScope.h"
#include "kit/ui/UiNavigator.h"

namespace {

using engine::Key;
using engine::SceneObject;
using nlohmann::json;

// One list for the whole process, as the scene loader makes the probe; SetUp empties it.
std::vector<std::string>& Clicks() {
    static std::vector<std::string> clicks;
    return clicks;
}

class NavProbe : public engine::Behaviour {
public:
    void Clicked(std::string what) { Clicks().push_back(what); }
};
HILT_REGISTER(NavProbe, engine::Behaviour) {
    t.HILT_OP(Clicked);
}

// Anchors and pivot at zero make x, y the corner and w, h the size, so the centre of A at (100,
// 100) is (150, 130).
json Rect(float x, float y, float w = 100, float h = 60) {
    return {{"type", "UiRect"}, {"anchorMin", {0, 0}},        {"anchorMax", {0, 0}},
            {"pivot", {0, 0}},  {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

// The components keep the order UiRect, Image, Button, and SetUp indexes into it. Extra fields are
// merged into the UiRect entry, which is where DialogJump gets its inputButton.
json ButtonAt(const std::string& name, float x, float y, json extra = json::object()) {
    json rect = Rect(x, y);
    rect.update(extra);
    return {{"name", name},
            {"components",
             {rect,
              {{"type", "Image"}},
              {{"type", "Button"},
               {"onClick",
                {{{"target", "/Probe"}, {"component", "NavProbe"}, {"op", "Clicked"}, {"arg", name}}}}}}}};
}

// A screen of buttons (centres in brackets):
//   A (150,130)   B (450,130)   C (750,130)    Off: not interactable (1050,130)
//   D (150,330)                 E (750,350)    Hid: under the Cover panel (1050,330)
//                 F (450,530)
// and a dialog, closed at first, with Yes, No and a "jump" button of its own.
class UiNavigatorTest : public ::testing::Test {
protected:
    // Also called by hand in the table tests, once per case, so it must start from nothing each
    // time: click list, world and pointers are all renewed.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::UiScreen::SetPixelSize(1280, 720);
        engine::UiEvents::CancelAll();
        Clicks().clear();
        world = std::make_unique<engine::World>();
        // Up is bound to jump as well as being an arrow. On the canvas it still moves the focus, D
        // to A, as no active button there has inputButton jump.
        engine::InputBindings actions;
        std::string error;
        ASSERT_TRUE(engine::InputBindings::FromJson(json::parse(R"([
            {"name": "left", "keys": ["Left"], "pad": ["DpadLeft"], "axis": "Horizontal", "axisValue": -1},
            {"name": "right", "keys": ["Right"], "pad": ["DpadRight"], "axis": "Horizontal", "axisValue": 1},
            {"name": "jump", "keys": ["Space", "Up"], "pad": ["A"]},
            {"name": "back", "keys": ["Escape"], "pad": ["Back"], "holdsKey": "Escape"}])"),
                                                    "test.json", actions, error))
            << error;
        input = world->AddModule(std::make_unique<engine::InputModule>(std::move(actions)));
        input->SetPollSdl(false);
        json hidden = ButtonAt("Hid", 1000, 300);
        json off = ButtonAt("Off", 1000, 100);
        off["components"][2]["interactable"] = false;
        // The panel fills the 1280 by 720 screen and lies over the canvas's buttons once active.
        // Both paths start at the dialog: No is the first focus and also what Escape presses.
        json dialog = {{"name", "Dialog"},
                       {"active", false},
                       {"components",
                        {Rect(0, 0, 1280, 720),
                         {{"type", "Image"}},
                         {{"type", "UiFocusScope"}, {"first", "./No"}, {"back", "./No"}}}},
                       {"children",
                        {ButtonAt("Yes", 400, 300), ButtonAt("No", 700, 300),
                         ButtonAt("DialogJump", 550, 500, {{"inputButton", "jump"}})}}};
        // Child order matters: Cover comes after Hid and spans x 980 to 1180, y 280 to 400, which
        // hides all of Hid's 1000 to 1100 by 300 to 360.
        json scene = {
            {"objects",
             {{{"name", "Probe"}, {"components", {{{"type", "NavProbe"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}}},
               {"children",
                {ButtonAt("A", 100, 100),
                 ButtonAt("B", 400, 100),
                 ButtonAt("C", 700, 100),
                 off,
                 ButtonAt("D", 100, 300),
                 ButtonAt("E", 700, 320),
                 hidden,
                 ButtonAt("F", 400, 500),
                 {{"name", "Cover"}, {"components", {Rect(980, 280, 200, 120), {{"type", "Image"}}}}},
                 dialog,
                 {{"name", "Highlight"},
                  {"active", false},
                  {"components", {Rect(0, 0), {{"type", "Image"}}}}}}}},
              {{"name", "Nav"},
               {"components", {{{"type", "UiNavigator"}, {"highlight", "/Canvas/Highlight"}}}}}}}};
        // Child 10 is Highlight. It is the last child, above the buttons, so as a raycast target
        // it could cover the very button it marks.
        scene["objects"][1]["children"][10]["components"][0]["raycastTarget"] = false;
        engine::LoadReport report;
        ASSERT_TRUE(engine::SceneLoader::LoadJson(*world, scene, "nav", report));
        nav = world->FindByName("Nav")->Get<kit::UiNavigator>();
        ASSERT_NE(nav, nullptr);
        world->Frame(kFrame);
    }
    void TearDown() override {
        engine::UiEvents::CancelAll();
        engine::Log::SetQuiet(false);
    }

    void Tap(Key k) {
        input->QueueKey(k, true);
        world->Frame(kFrame);
        input->QueueKey(k, false);
        world->Frame(kFrame);
    }
    void Touch(engine::Vec2 at) {
        input->QueueFingerDown(1, at);
        world->Frame(kFrame);
        input->QueueFingerUp(1, at);
        world->Frame(kFrame);
    }
    void OpenDialog(bool settle = true) {
        world->FindByName("Canvas")->Find("Dialog")->SetActive(true);
        world->Frame(kFrame);
        if (settle) Settle();
    }
    // Long enough for a dialog that came to the top to take presses.
    void Settle() {
        for (double t = 0; t < kit::UiNavigator::kSettleSeconds; t += kFrame) world->Frame(kFrame);
    }
    std::string Focus() const {
        SceneObject* f = nav->Focused();
        return f ? f->name : "";
    }
    bool HighlightShown() const { return world->FindByName("Canvas")->Find("Highlight")->ActiveSelf(); }
    // Works only while the focus is on A, as after SetUp. For E, Down goes A to D and Right goes D
    // to E. A failed ASSERT leaves this helper only, and the calling test runs on.
    void FocusOn(const std::string& name) {
        // From A, the reading-order start, along the table's own moves.
        const std::vector<std::pair<std::string, std::vector<Key>>> paths = {{"A", {}},
                                                                             {"B", {Key::Right}},
                                                                             {"C", {Key::Right, Key::Right}},
                                                                             {"D", {Key::Down}},
                                                                             {"E", {Key::Down, Key::Right}},
                                                                             {"F", {Key::Right, Key::Down}}};
        for (const auto& [n, keys] : paths)
            if (n == name)
                for (Key k : keys) Tap(k);
        ASSERT_EQ(Focus(), name);
    }

    static constexpr float kFrame = 1.f / 60;
    // Owns the module and the scene; input and nav point into it and go stale when SetUp replaces
    // the world.
    std::unique_ptr<engine::World> world;
    engine::InputModule* input = nullptr;
    kit::UiNavigator* nav = nullptr;
};

TEST_F(UiNavigatorTest, ArrowsMoveToTheNearestButtonThatWay) {
    struct Case {
        std::string from;
        Key key;
        std::string to;
    };
    // A button straight ahead beats a nearer one off to the side: from D, Right gives E, 600 away
    // and 20 lower, though B and F are each about 361 away. From F, Left still finds D, 300 left
    // and 200 up, as nothing lies straight left. With no button that way at all the focus stays.
    const std::vector<Case> cases = {
        {"A", Key::Right, "B"}, {"B", Key::Right, "C"}, {"C", Key::Right, "C"},  // Off and Hid are skipped
        {"A", Key::Up, "A"},    {"A", Key::Left, "A"},  {"A", Key::Down, "D"},  {"D", Key::Up, "A"},
        {"D", Key::Right, "E"}, {"B", Key::Down, "F"},  {"F", Key::Up, "B"},    {"F", Key::Left, "D"},
        {"E", Key::Left, "D"},  {"E", Key::Down, "F"},  {"C", Key::Down, "E"},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(Focus(), "A") << "the first in reading order";
        FocusOn(c.from);
        Tap(c.key);
        EXPECT_EQ(Focus(), c.to) << c.from << " " << engine::KeyName(c.key);
        TearDown();
    }
}

// The left stick pushed past half way and back moves once, in all four
// directions, as the arrows do.
TEST_F(UiNavigatorTest, TheStickMovesTheFocusInAllFourDirections) {
    struct Case {
        std::string from;
        bool vertical;
        float push;
        std::string to;
    };
    // Positive vertical values mean down, so 1 takes A to D. 0.9 is past half way and moves, 0.4
    // is not and leaves A focused.
    const std::vector<Case> cases = {{"A", false, 1, "B"}, {"B", false, -1, "A"},  {"A", true, 1, "D"},
                                     {"D", true, -1, "A"}, {"B", true, 0.9f, "F"}, {"A", true, 0.4f, "A"}};
    for (const Case& c : cases) {
        SetUp();
        FocusOn(c.from);
        auto push = [&](float v) {
            if (c.vertical)
                input->QueuePadStickY(v);
            else
                input->QueuePadStick(v);
            world->Frame(kFrame);
        };
        // From A pushed to 1, a second move on the held frame would end on C, not B; the return to
        // 0 must not move either.
        push(c.push);
        push(c.push);  // held: no second move
        push(0);
        EXPECT_EQ(Focus(), c.to) << c.from << (c.vertical ? " y " : " x ") << c.push;
        TearDown();
    }
}

TEST(FocusSearchTest, NothingThatWayOrNoStartGivesNone) {
    using kit::FocusSearch::Direction;
    // The middle point is 4 lower than its neighbours, which are 200 to each side, so they count
    // as beside it and not above.
    const std::vector<engine::Vec2> row = {{100, 100}, {300, 104}, {500, 100}};
    EXPECT_EQ(kit::FocusSearch::Next(row, 1, Direction::Right), 2);
    EXPECT_EQ(kit::FocusSearch::Next(row, 1, Direction::Up), -1) << "a row is not above itself";
    EXPECT_EQ(kit::FocusSearch::Next(row, 5, Direction::Left), -1);
    // 100 and 104 count as one row, so the leftmost of it wins; order by y alone would give index
    // 0.
    EXPECT_EQ(kit::FocusSearch::First({{500, 100}, {300, 104}, {100, 300}}), 1);
    EXPECT_EQ(kit::FocusSearch::First({}), -1);
}

// The pause dialog's layout: a wide RESUME, REPLAY and MAP side by side
// under it, OPTIONS at the bottom. With sizes, down from RESUME is the next
// row, not OPTIONS straight below it.
TEST(FocusSearchTest, WithSizesTheNextRowThatOverlapsComesFirst) {
    using kit::FocusSearch::Direction;
    // RESUME spans x 493 to 787 and REPLAY 398 to 628, so they overlap, and REPLAY's row comes
    // before OPTIONS, 207 below. Halves are half widths and heights, in the order of the centres
    // and the enum.
    const std::vector<engine::Vec2> centres = {{640, 315}, {513, 427}, {769, 427}, {640, 522}};
    const std::vector<engine::Vec2> halves = {{147, 40}, {115, 38}, {115, 38}, {145, 28}};
    enum { Resume, Replay, Map, Options };
    struct Case {
        int from;
        Direction d;
        int sized, bare;
    };
    const Case cases[] = {
        {Resume, Direction::Down, Replay, Options}, {Replay, Direction::Down, Options, Options},
        {Options, Direction::Up, Replay, Resume},   {Replay, Direction::Right, Map, Map},
        {Map, Direction::Up, Resume, Resume},       {Options, Direction::Down, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::FocusSearch::Next(centres, c.from, c.d, &halves), c.sized) << c.from;
        EXPECT_EQ(kit::FocusSearch::Next(centres, c.from, c.d), c.bare) << c.from;
    }
}

TEST_F(UiNavigatorTest, EnterClicksTheFocusOnceThroughThePointerPath) {
    FocusOn("B");
    input->QueueKey(Key::Enter, true);
    world->Frame(kFrame);
    world->Frame(kFrame);
    input->QueueKey(Key::Enter, false);
    world->Frame(kFrame);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"B"});
}

TEST_F(UiNavigatorTest, AKeyWhoseActionPressesAButtonIsLeftToIt) {
    OpenDialog();
    EXPECT_EQ(Focus(), "No");
    Tap(Key::Space);  // "jump" presses DialogJump, the focus stays unpressed
    EXPECT_EQ(Clicks(), std::vector<std::string>{"DialogJump"});
    Clicks().clear();
    Tap(Key::Enter);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"No"});
}

TEST_F(UiNavigatorTest, TheTopmostDialogHoldsTheFocusAndEscapePressesItsBack) {
    // C is not the default, so the last check can tell a remembered focus from one found anew,
    // which would be A.
    FocusOn("C");
    input->QueueKey(Key::Right, true);
    world->FindByName("Canvas")->Find("Dialog")->SetActive(true);
    world->Frame(kFrame);  // keys of the frame the dialog opened in are not its own
    input->QueueKey(Key::Right, false);
    world->Frame(kFrame);
    EXPECT_EQ(Focus(), "No");
    Settle();
    Tap(Key::Left);
    EXPECT_EQ(Focus(), "Yes");
    Tap(Key::Left);
    EXPECT_EQ(Focus(), "Yes") << "nothing left of Yes inside the dialog";
    // The focus is on Yes, so a click on No shows that Escape follows the scope's back path and
    // not the focus.
    Tap(Key::Escape);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"No"});
    world->FindByName("Canvas")->Find("Dialog")->SetActive(false);
    world->Frame(kFrame);
    EXPECT_EQ(Focus(), "C") << "the canvas's focus comes back";
}

// A jump mashed as the hero falls must not answer the dialog that opens.
TEST_F(UiNavigatorTest, ADialogTakesNoPressInItsFirstMoments) {
    // The two taps take four frames, about 67 ms, and must fit within the settling time. The
    // single click at the end shows that the early presses are dropped, not kept for later.
    OpenDialog(false);
    Tap(Key::Enter);
    Tap(Key::Escape);
    EXPECT_TRUE(Clicks().empty());
    Settle();
    Tap(Key::Enter);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"No"});
}

TEST_F(UiNavigatorTest, ADialogWithItsOwnCursorIsLeftAlone) {
    world->FindByName("Canvas")->Find("Dialog")->Get<kit::UiFocusScope>()->ownCursor = true;
    OpenDialog();
    Tap(Key::Left);
    Tap(Key::Enter);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_FALSE(HighlightShown());
}

TEST_F(UiNavigatorTest, TheHighlightShowsForKeysAndHidesAtATouch) {
    EXPECT_FALSE(HighlightShown()) << "nothing used yet";
    Tap(Key::Right);
    ASSERT_TRUE(HighlightShown());
    const auto* r = world->FindByName("Canvas")->Find("Highlight")->Get<engine::UiRect>();
    const engine::UiRect::Rect at = r->CanvasRect();
    EXPECT_FLOAT_EQ(at.x, 400 - nav->margin);
    EXPECT_FLOAT_EQ(at.w, 100 + 2 * nav->margin);
    Touch({10, 700});
    EXPECT_FALSE(HighlightShown());
    EXPECT_EQ(Focus(), "B") << "the focus is kept for the next key";
    // DpadDown is in no binding, yet one press both shows the highlight and moves B to F.
    input->QueuePadButton(engine::PadButton::DpadDown, true);
    world->Frame(kFrame);
    EXPECT_TRUE(HighlightShown());
    EXPECT_EQ(Focus(), "F");
}

TEST_F(UiNavigatorTest, DuringPlayNoKeyIsTakenFromTheGame) {
    // The navigator now stands aside until a dialog is open, and Left keeps feeding the axis with
    // its axisValue of -1.
    nav->needsDialog = true;
    world->Frame(kFrame);
    input->QueueKey(Key::Left, true);
    world->Frame(kFrame);
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), -1.f) << "the hero still walks";
    input->QueueKey(Key::Left, false);
    input->QueueKey(Key::Enter, true);
    world->Frame(kFrame);
    input->QueueKey(Key::Enter, false);
    input->QueueKey(Key::Escape, true);
    world->Frame(kFrame);
    input->QueueKey(Key::Escape, false);
    world->Frame(kFrame);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_FALSE(nav->Active());
    EXPECT_FALSE(HighlightShown());
    OpenDialog();
    EXPECT_TRUE(nav->Active());
    Tap(Key::Enter);
    EXPECT_EQ(Clicks(), std::vector<std::string>{"No"});
}

}  // namespace
