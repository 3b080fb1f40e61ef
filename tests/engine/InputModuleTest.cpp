/*
 * Drives the input module frame by frame with queued keys, touches, pad input and scripts, and
 * checks what the on-screen elements and the static Input calls report. Spy behaviours write the
 * events they get to one shared journal, with the frame number in front of pointer events, so a
 * test compares plain lines of text. The fixture builds a new world and empties that journal
 * before a test. Queued input takes effect when a frame is run, so a test queues first, then runs
 * frames, then reads the results.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"

using engine::Input;
using engine::InputModule;
using engine::Key;
using engine::PadButton;
using engine::SceneObject;
using engine::Vec2;
using Strings = std::vector<std::string>;

namespace {

// The length of one step. Script times turn into frame numbers through it: 0.05 s is reached at
// frame 3, 0.1 s at frame 6.
constexpr float kFrame = 1.f / 60.f;

// Behaviours are created by the world and have no link to the fixture, so they write to this one
// list. It outlives a world, and Start has to empty it.
Strings& Journal() {
    static Strings journal;
    return journal;
}

// The count belongs to the engine's clock, so a line shows the frame during which the event was
// delivered, not the one in which it was queued.
std::string Frame() {
    return std::to_string(engine::Time::FrameCount()) + " ";
}

// An on-screen element that notes the pointer events it gets.
class InputSpy : public engine::Behaviour, public engine::PointerHandler {
public:
    void OnPointerDown(const engine::PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEvent& e) override { Note("click", e); }
    // Focus lines carry no frame number, unlike the pointer lines, so expected strings for them
    // start with the element's name.
    void OnFocus(bool focused) override {
        Journal().push_back(Object()->name + ".focus:" + (focused ? "on" : "off"));
    }

private:
    // Builds lines such as "1 Jump.down#102@1050,650": frame 1, element Jump, finger 102, pointer
    // at (1050, 650). Many expected strings below depend on this exact form.
    void Note(const char* what, const engine::PointerEvent& e) {
        std::ostringstream s;
        s << Frame() << Object()->name << "." << what << "#" << e.finger << "@" << e.position.x << ","
          << e.position.y;
        Journal().push_back(s.str());
    }
};
HILT_REGISTER(InputSpy, engine::Behaviour) {}

// Notes what Input answers each frame, as game code would read it.
class InputPoller : public engine::Behaviour {
public:
    // Writes one line per frame, with flags as 0 or 1. The three digits after "esc=" are down,
    // held and up, so "110" is the frame of the press. The replay test compares these lines along
    // with the spies' events.
    void OnFrame() override {
        std::ostringstream s;
        Vec2 m = Input::MousePosition();
        s << Frame() << "axis=" << Input::GetAxis("Horizontal") << " esc=" << Input::GetKeyDown(Key::Escape)
          << Input::GetKey(Key::Escape) << Input::GetKeyUp(Key::Escape)
          << " enter=" << Input::GetKeyDown(Key::Enter) << " mouse=" << m.x << "," << m.y << ","
          << Input::GetMouseButtonDown(0) << Input::GetMouseButton(0) << Input::GetMouseButtonUp(0)
          << " touches=" << Input::TouchCount();
        Journal().push_back(s.str());
    }
};
HILT_REGISTER(InputPoller, engine::Behaviour) {}

// Picks lines by plain substring, in journal order. "down" takes the presses of all elements,
// while "Right.up" takes the releases of one.
Strings Only(const std::string& part) {
    Strings out;
    for (const std::string& line : Journal())
        if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
}

// The game's actions, as content/project.json binds them.
engine::InputBindings Actions(const std::string& json) {
    // A parse error is reported through EXPECT, which does not stop the test, so the caller still
    // gets bindings back, whatever the parse left in them.
    engine::InputBindings b;
    std::string error;
    EXPECT_TRUE(engine::InputBindings::FromJson(nlohmann::json::parse(json), "test.json", b, error)) << error;
    return b;
}

// The bindings come from the project file in the content folder, not from a copy here. Changing a
// key, or the order of the actions, in that file changes what the tests below must expect.
engine::InputBindings GameActions() {
    engine::Project project;
    engine::LoadReport report;
    EXPECT_TRUE(project.Load(engine::Resources::ContentPath("project.json"), report))
        << (report.errors.empty() ? "" : report.errors.front());
    return project.inputActions;
}

// A HUD with one element per action with a button; each is 100x100 at (x, y).
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Start(GameActions()); }
    // Also called from inside tests to begin again with other actions or a clean state. Pointers
    // taken from the former world, input and canvas among them, must not be used after it.
    void Start(engine::InputBindings actions) {
        engine::UiScreen::SetPixelSize(1280, 720);
        // Presses are let go while the world that holds their elements still exists, and the
        // journal is emptied afterwards, so anything noted on the way out does not reach the next
        // test.
        engine::UiEvents::CancelAll();
        Journal().clear();
        world = std::make_unique<engine::World>();
        input = world->AddModule(std::make_unique<InputModule>(std::move(actions)));
        // Events from a real window system would mix with the queued ones, so SDL is left unread
        // unless a test asks for it.
        input->SetPollSdl(false);
        canvas = world->CreateObject("Canvas");
        canvas->Add<engine::Canvas>();
        // Elements are 100 units wide and do not overlap, so a point belongs to one of them at
        // most. A button's press lands at the centre: Jump at (1000, 600) is pressed at (1050,
        // 650).
        Element("Left", "left", 0, 600);
        Element("Right", "right", 120, 600);
        Element("Knife", "knife", 760, 600);
        Element("Throw", "throw", 880, 600);
        Element("Jump", "jump", 1000, 600);
        Element("Attack", "attack", 1120, 600);
        Element("Pause", "pause", 1180, 0);
        Element("Back", "back", 0, 0);
        Element("Panel", "", 500, 300);
    }
    // Runs before the fixture's members are destroyed, so the elements that are let go here still
    // exist.
    void TearDown() override { engine::UiEvents::CancelAll(); }

    SceneObject* Element(const std::string& name, const std::string& button, float x, float y) {
        SceneObject* o = world->CreateObject(name, canvas);
        auto* r = o->Add<engine::UiRect>();
        // With anchors and pivot all at zero, anchoredPosition is the element's corner in the same
        // coordinates as the pointer, which keeps the expected centres easy to work out.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        r->sizeDelta = {100, 100};
        r->inputButton = button;
        o->Add<InputSpy>();
        return o;
    }
    bool Held(const std::string& action) const { return input->ActionHeld(input->Bindings().Find(action)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kFrame);
    }

    // Owns the module and the objects. The two plain pointers below point into it and are set anew
    // by Start.
    std::unique_ptr<engine::World> world;
    InputModule* input = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(InputTest, AVirtualButtonPressesItsElementAtTheCentreLikeAFinger) {
    input->QueueKey(Key::Space, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // An action's press uses finger 100 plus the action's place in the table. Jump is third in the
    // game's table, hence 102, and Left and Right have 100 and 101. These numbers stay apart from
    // the small ones that the tests give to real touches.
    EXPECT_EQ(Journal(), (Strings{"1 Jump.down#102@1050,650"}));
    EXPECT_TRUE(Held("jump"));
    EXPECT_TRUE(Input::GetButtonDown("jump"));
    Frames(3);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space)) << "a key's down flag lasts one frame";
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(Journal().size(), 1u) << "held: no repeated presses";
    // Four frames have run by now, so the release arrives in frame 5. It falls on the element that
    // was pressed, and so a click follows the up.
    input->QueueKey(Key::Space, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_EQ(Journal(),
              (Strings{"1 Jump.down#102@1050,650", "5 Jump.up#102@1050,650", "5 Jump.click#102@1050,650"}));
}

TEST_F(InputTest, TwoFingersHoldRightWhileAnotherPressesJump) {
    // The fingers go down in separate frames, so both are tracked at once. Finger 2's release
    // names its own element and must not touch Right, which finger 1 still holds.
    input->QueueFingerDown(1, {170, 650});
    Frames(1);
    input->QueueFingerDown(2, {1050, 640});
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 2);
    input->QueueFingerUp(2, {1050, 640});
    Frames(1);
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Journal(), (Strings{"1 Right.down#1@170,650", "2 Jump.down#2@1050,640", "3 Jump.up#2@1050,640",
                                  "3 Jump.click#2@1050,640"}))
        << "lifting the jump finger leaves right held";

    // The keyboard does the same with one finger per button.
    Journal().clear();
    // The touch is lifted in the same frame in which the keys go down. Its up line is in the
    // journal too, and the filter on "down" leaves it out of the comparison.
    input->QueueFingerUp(1, {170, 650});
    input->QueueKey(Key::D, true);
    input->QueueKey(Key::W, true);
    Frames(1);
    EXPECT_EQ(Only("down"), (Strings{"5 Right.down#101@170,650", "5 Jump.down#102@1050,650"}));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f)
        << "a key that pressed the right button does not also move the axis";
}

TEST_F(InputTest, LeftAndRightWithoutOnScreenButtonsDriveTheAxis) {
    // With the canvas off there is no element for the actions to press, so left and right act on
    // the axis instead.
    canvas->SetActive(false);
    input->QueueKey(Key::Right, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    // Right is still held, so the two directions add up to 1 - 1 = 0. Letting go of Right then
    // leaves -1.
    input->QueueKey(Key::A, true);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    input->QueueKey(Key::Right, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);
    // Left goes down before A comes up within one frame, so the action never loses its last key
    // and the axis stays at -1.
    input->QueueKey(Key::Left, true);  // a second key for the same button
    input->QueueKey(Key::A, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.f);
    input->QueueKey(Key::Left, false);
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(Journal().empty());
}

// Behind a full-screen ad the game reads no action, and game time stands
// whatever its time scale; keys themselves still read, for the ad's own UI.
TEST_F(InputTest, ASuspendedGameReadsNoActionAndItsTimeStands) {
    canvas->SetActive(false);
    input->QueueKey(Key::Right, true);
    Frames(1);
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.f);
    // Suspending is separate from the time scale, which must still read 1 afterwards. Clock and
    // physics steps are noted here and compared after ten more frames.
    world->GetTime().suspended = true;
    const double before = world->GetTime().gameTime;
    const uint64_t steps = world->GetTime().physicsSteps;
    // Pressed while suspended: the key itself reads as down, the jump action does not. After the
    // suspension the same press counts without being repeated.
    input->QueueKey(Key::Space, true);
    Frames(10);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_FALSE(Input::GetButton("jump"));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_EQ(world->GetTime().gameTime, before);
    EXPECT_EQ(world->GetTime().physicsSteps, steps);
    EXPECT_EQ(world->GetTime().timeScale, 1.f) << "the game's own setting is left alone";
    world->GetTime().suspended = false;
    Frames(1);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f) << "a key held all along counts again";
    EXPECT_TRUE(Input::GetButton("jump"));
    EXPECT_GT(world->GetTime().gameTime, before);
}

TEST_F(InputTest, EscapeIsTheBackKeyForOneFrameAndPressesBackAndPause) {
    input->QueueKey(Key::Escape, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    // Escape is bound to two actions, so one key sends two presses, each with its own finger
    // number, 106 and 107.
    EXPECT_EQ(Only("down"), (Strings{"1 Back.down#106@50,50", "1 Pause.down#107@1230,50"}));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape)) << "held, as the map's back-key test needs";
    input->QueueKey(Key::Escape, false);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));

    // A scripted "back" holds the key; a scripted key is pressed for one frame.
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(
        R"([{"frame": 5, "press": "back"}, {"frame": 6, "release": "back"}, {"frame": 8, "key": "Escape"}])",
        "s.json", input->Bindings(), script, error))
        << error;
    // Three frames have already run, so the loop below sees frames 4 to 9. The digits are down,
    // held and up: "110" at frame 5 when back is pressed, "001" at 6 when it is released, then the
    // same pair at 8 and 9 for the scripted key, which lets go by itself.
    input->SetScript(script);
    Strings seen;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        seen.push_back(std::to_string(Input::GetKeyDown(Key::Escape)) +
                       std::to_string(Input::GetKey(Key::Escape)) +
                       std::to_string(Input::GetKeyUp(Key::Escape)));
    }
    EXPECT_EQ(seen, (Strings{"000", "110", "001", "000", "110", "001"})) << "frames 4 to 9";
    EXPECT_TRUE(input->ScriptFinished());
}

TEST_F(InputTest, ScriptEventsFireOnTheFirstFrameThatReachesTheirTime) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(R"([
        {"t": 0.05, "press": "jump"}, {"frame": 5, "release": "jump"},
        {"t": 0.1, "tap": "Pause"}, {"t": 0.1, "tap": [550, 350]},
        {"t": 0.11, "down": [30, 650], "finger": 4}, {"t": 0.15, "up": [30, 650], "finger": 4}])",
                                           "s.json", input->Bindings(), script, error))
        << error;
    input->SetScript(script);
    // At 60 frames a second, 0.11 s falls at 6.6 frames and so fires at frame 7, and 0.15 s at
    // frame 9. A tap sends down, up and click within one frame as finger 99. A tap by name goes to
    // the element's centre, one by numbers to that very point.
    Frames(12);
    EXPECT_EQ(Journal(),
              (Strings{"3 Jump.down#102@1050,650", "5 Jump.up#102@1050,650", "5 Jump.click#102@1050,650",
                       "6 Pause.down#99@1230,50", "6 Pause.up#99@1230,50", "6 Pause.click#99@1230,50",
                       "6 Panel.down#99@550,350", "6 Panel.up#99@550,350", "6 Panel.click#99@550,350",
                       "7 Left.down#4@30,650", "9 Left.up#4@30,650", "9 Left.click#4@30,650"}));
}

TEST_F(InputTest, AGamepadPressesTheSameButtons) {
    input->QueuePadButton(PadButton::A, true);
    input->QueuePadButton(PadButton::Start, true);
    Frames(1);
    input->QueuePadButton(PadButton::A, false);
    input->QueuePadButton(PadButton::Start, false);
    // The stick is a held button with two thresholds. 0.7 presses right at frame 2, 0.4 at frame 3
    // is too little to press but enough to keep it, 0.1 lets go at frame 4, and -0.8 presses left
    // at frame 5. A single threshold would make a stick resting near it flicker.
    input->QueuePadStick(0.7f);
    Frames(1);
    input->QueuePadStick(0.4f);  // inside the hysteresis band: still held
    Frames(1);
    EXPECT_TRUE(Held("right"));
    input->QueuePadStick(0.1f);
    Frames(1);
    input->QueuePadStick(-0.8f);
    input->QueuePadButton(PadButton::Y, true);
    Frames(1);
    EXPECT_EQ(Only("down"),
              (Strings{"1 Jump.down#102@1050,650", "1 Pause.down#107@1230,50", "2 Right.down#101@170,650",
                       "5 Left.down#100@50,650", "5 Knife.down#105@810,650"}));
    EXPECT_EQ(Only("Right.up"), (Strings{"4 Right.up#101@170,650"}));
}

TEST_F(InputTest, FocusChangesReachBehaviours) {
    input->QueueFocus(false);
    Frames(1);
    EXPECT_EQ(Only("Jump.focus"), (Strings{"Jump.focus:off"}));
}

TEST_F(InputTest, ASceneChangeLetsGoOfTheOutgoingScenesElements) {
    input->QueueKey(Key::J, true);
    Frames(1);
    // Called between frames, so the up still carries frame 1. It is sent at (0, 0), away from the
    // element, and no click may follow, or changing scenes would set off the button.
    input->OnSceneUnloading();
    EXPECT_EQ(Only("Attack.up"), (Strings{"1 Attack.up#103@0,0"}));
    EXPECT_EQ(Input::TouchCount(), 0);
    // The key is really released only now. The module must not send a second up for a finger it
    // has already given back.
    input->QueueKey(Key::J, false);
    Frames(1);
    EXPECT_EQ(Only("Attack."), (Strings{"1 Attack.down#103@1170,650", "1 Attack.up#103@0,0"}))
        << "no second release for a finger the scene change took";
}

// What real devices did, recorded and replayed into a fresh world, gives the
// same events at the same frames.
TEST_F(InputTest, RecordThenReplayGivesIdenticalEvents) {
    world->CreateObject("Poller")->Add<InputPoller>();
    // Recording starts before the first frame, so the file holds the input from the beginning and
    // its frame numbers match the replay.
    input->StartRecording();
    struct Step {
        int frame;
        std::function<void(InputModule&)> act;
    };
    // The steps mix keys, two touches, hover, pad buttons and the stick. Some queue two events in
    // one frame, such as a down and an up at frame 9, so their order within the frame must be
    // recorded as well.
    const std::vector<Step> steps = {
        {2, [](InputModule& m) { m.QueueKey(Key::Right, true); }},
        {3, [](InputModule& m) { m.QueueKey(Key::Space, true); }},
        {4,
         [](InputModule& m) {
             m.QueueFingerDown(1, {1160, 640});
         }},
        {5, [](InputModule& m) { m.QueueKey(Key::Space, false); }},
        {6,
         [](InputModule& m) {
             m.QueueFingerMove(1, {1165, 645});
         }},
        {8,
         [](InputModule& m) {
             m.QueueFingerUp(1, {1165, 645});
         }},
        {9,
         [](InputModule& m) {
             m.QueueFingerDown(0, {1200, 20}), m.QueueFingerUp(0, {1200, 20});
         }},
        {10,
         [](InputModule& m) {
             m.QueueHover({300, 200}), m.QueueHover({310, 210});
         }},
        {11, [](InputModule& m) { m.QueuePadButton(PadButton::Y, true); }},
        {12, [](InputModule& m) { m.QueuePadButton(PadButton::Y, false), m.QueuePadStick(-0.9f); }},
        {14, [](InputModule& m) { m.QueuePadStick(0); }},
        {15, [](InputModule& m) { m.QueueKey(Key::Enter, true); }},
        {16, [](InputModule& m) { m.QueueKey(Key::Enter, false), m.QueueKey(Key::Right, false); }},
        {17,
         [](InputModule& m) {
             m.QueueFingerDown(0, {520, 320});
         }},
        {18,
         [](InputModule& m) {
             m.QueueFingerMove(0, {700, 500});
         }},
        {19,
         [](InputModule& m) {
             m.QueueFingerUp(0, {710, 510});
         }},
        {20, [](InputModule& m) { m.QueueKey(Key::Escape, true); }},
        {22, [](InputModule& m) { m.QueueKey(Key::Escape, false); }},
    };
    const int kFrames = 25;
    // Input is queued before the frame is run, so a step marked f is seen during frame f and its
    // journal lines carry that number.
    for (int f = 1; f <= kFrames; ++f) {
        for (const Step& s : steps)
            if (s.frame == f) s.act(*input);
        world->Frame(kFrame);
    }
    // This has to be a copy, because SetUp below empties the shared journal before the replay
    // fills it again.
    Strings recorded = Journal();
    // Two empty journals would also be equal. Requiring more than six presses makes sure that the
    // comparison has something to compare.
    ASSERT_GT(Only("down").size(), 6u);

    std::string path =
        (std::filesystem::temp_directory_path() / ("hilt-rec-" + std::to_string(::getpid()) + ".json"))
            .string();
    std::string error;
    ASSERT_TRUE(input->Recorder()->Save(path, error)) << error;

    // Both are called by hand to get a new world whose frame count starts over. The recording in
    // the file is then the one thing carried from the first run to the second.
    TearDown();
    SetUp();
    world->CreateObject("Poller")->Add<InputPoller>();
    ASSERT_TRUE(input->LoadScript(path, error)) << error;
    // The script has been read into the module by now, so the replay no longer needs the file.
    std::filesystem::remove(path);
    Frames(kFrames);
    EXPECT_EQ(Journal(), recorded);
    EXPECT_TRUE(input->ScriptFinished());
}

// Nothing about the game's buttons is built in: another project's table
// drives the same machinery with its own names, keys and axes.
TEST_F(InputTest, AnotherProjectsActionsKeysAndPadButtonsAreUsed) {
    // Jump comes first in this table, so its finger is 100 here and not 102. The elements are the
    // same as before, and those whose button this table does not name are not pressed.
    Start(Actions(R"([
        {"name": "jump", "keys": ["K"], "pad": ["B"]},
        {"name": "dash", "keys": ["LeftShift", "F5"], "pad": ["LeftShoulder"], "axis": "Run", "axisValue": 1},
        {"name": "menu", "keys": ["Tab"], "holdsKey": "Backspace"}])"));
    input->QueueKey(Key::Space, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Journal().empty()) << "Space is bound to nothing here";
    input->QueueKey(Key::K, true);
    // Pad A is not bound in this table. K alone makes the press, and one down line must be found,
    // not two.
    input->QueuePadButton(PadButton::A, true);
    Frames(1);
    EXPECT_EQ(Only("down"), (Strings{"2 Jump.down#100@1050,650"}));
    input->QueuePadButton(PadButton::B, true);
    Frames(1);
    input->QueueKey(Key::K, false);
    Frames(1);
    EXPECT_TRUE(Input::GetButton("jump")) << "pad B still holds it";
    EXPECT_FALSE(Input::GetButton("knife")) << "not an action of this project";
    input->QueuePadButton(PadButton::B, false);
    input->QueueKey(Key::F5, true);
    // No element carries "dash" or "menu", so dash moves its axis and menu shows through the key
    // it holds. The axis is the table's own, Run, while Horizontal stays at 0.
    input->QueueKey(Key::Tab, true);
    Frames(1);
    EXPECT_EQ(Only("Jump.up"), (Strings{"5 Jump.up#100@1050,650"}));
    EXPECT_EQ(Input::GetAxis("Run"), 1.f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace)) << "\"menu\" holds Backspace";
    EXPECT_TRUE(Input::GetButtonDown("menu"));

    engine::InputScript script;
    std::string error;
    EXPECT_TRUE(engine::InputScript::Parse(R"([{"t": 1, "press": "dash"}])", "s.json", input->Bindings(),
                                           script, error))
        << error;
    // The script is checked against the bindings it is given, so a button that belongs to the
    // game's own table is an error here.
    EXPECT_FALSE(engine::InputScript::Parse(R"([{"t": 1, "press": "knife"}])", "s.json", input->Bindings(),
                                            script, error));
    EXPECT_NE(error.find("unknown button 'knife' (buttons: jump, dash, menu)"), std::string::npos) << error;
}

// An action (and a key it holds) is down from the first source's press to the
// last source's release, whatever the order.
TEST_F(InputTest, APressHeldByTwoSourcesStaysHeldUntilBothRelease) {
    struct Source {
        const char* name;
        std::function<void(InputModule&, bool)> set;
    };
    // Both events are marked frame 0 and are therefore already due whenever the script is set.
    // They fire in the next frame, at any point of the test.
    engine::InputScript pressBack, releaseBack;
    std::string error;
    ASSERT_TRUE(engine::InputScript::Parse(R"([{"frame": 0, "press": "back"}])", "p.json", input->Bindings(),
                                           pressBack, error));
    ASSERT_TRUE(engine::InputScript::Parse(R"([{"frame": 0, "release": "back"}])", "r.json",
                                           input->Bindings(), releaseBack, error));
    const std::vector<Source> sources = {
        {"Escape", [](InputModule& m, bool d) { m.QueueKey(Key::Escape, d); }},
        {"pad Back", [](InputModule& m, bool d) { m.QueuePadButton(PadButton::Back, d); }},
        {"script", [&](InputModule& m, bool d) { m.SetScript(d ? pressBack : releaseBack); }},
    };
    // Runs the six ordered pairs of two different sources. Start gives a new world for each pair,
    // so the frame numbers at the end hold for all of them.
    for (size_t first = 0; first < sources.size(); ++first)
        for (size_t second = 0; second < sources.size(); ++second) {
            if (first == second) continue;
            SCOPED_TRACE(std::string(sources[first].name) + " then " + sources[second].name);
            Start(GameActions());
            sources[first].set(*input, true);
            Frames(1);
            sources[second].set(*input, true);
            Frames(1);
            sources[first].set(*input, false);
            Frames(1);
            EXPECT_TRUE(Held("back")) << "the second source still holds it";
            EXPECT_TRUE(Input::GetKey(Key::Escape));
            EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
            // The second source lets go at frame 4. The journal must show one press and one
            // release for the whole overlap, and no extra down when the second source joined.
            sources[second].set(*input, false);
            Frames(1);
            EXPECT_FALSE(Held("back"));
            EXPECT_FALSE(Input::GetKey(Key::Escape));
            EXPECT_EQ(Only("Back."),
                      (Strings{"1 Back.down#106@50,50", "4 Back.up#106@50,50", "4 Back.click#106@50,50"}));
        }
}

// Every key and every pad button on one action, and a second action beside
// it: no source is mistaken for another, however many there are.
TEST_F(InputTest, EveryKeyAndPadButtonCanHoldOneActionWithoutColliding) {
    // The lists are built from the engine's own counts and names, so a key or pad button added
    // later is covered without a change here.
    nlohmann::json all = nlohmann::json::array(), keys = nlohmann::json::array(),
                   pad = nlohmann::json::array();
    for (int k = 0; k < engine::kKeyCount; ++k) keys.push_back(engine::KeyName(static_cast<Key>(k)));
    for (int b = 0; b < engine::kPadButtonCount; ++b)
        pad.push_back(engine::PadButtonName(static_cast<PadButton>(b)));
    all.push_back({{"name", "jump"}, {"keys", keys}, {"pad", pad}});
    // A belongs to both actions. Releasing the keys must end attack, while jump goes on through
    // the pad.
    all.push_back({{"name", "attack"}, {"keys", {"A"}}});
    Start(Actions(all.dump()));
    canvas->SetActive(false);
    for (int k = 0; k < engine::kKeyCount; ++k) input->QueueKey(static_cast<Key>(k), true);
    for (int b = 0; b < engine::kPadButtonCount; ++b) input->QueuePadButton(static_cast<PadButton>(b), true);
    Frames(1);
    EXPECT_TRUE(Held("jump") && Held("attack"));
    for (int k = 0; k < engine::kKeyCount; ++k) input->QueueKey(static_cast<Key>(k), false);
    // The loop stops one short of the end, so that a single source is left holding jump. If two
    // sources shared one mark, jump would already be released here.
    for (int b = 0; b + 1 < engine::kPadButtonCount; ++b)
        input->QueuePadButton(static_cast<PadButton>(b), false);
    Frames(1);
    EXPECT_TRUE(Held("jump")) << "the last pad button still holds it";
    EXPECT_FALSE(Held("attack"));
    input->QueuePadButton(static_cast<PadButton>(engine::kPadButtonCount - 1), false);
    Frames(1);
    EXPECT_FALSE(Held("jump"));
}

// The player's rebindings live in the preferences file and are applied when
// the game starts again on it; one that does not read keeps the default.
TEST_F(InputTest, AStoredRebindingIsUsedAtTheNextStart) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("hilt-bind-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string db = (dir / "hilt.db").string();
    {
        engine::Prefs prefs;
        ASSERT_TRUE(prefs.Open(db));
        // Names are read without regard to case, since "enter" comes back as "Enter" below. The
        // misspelt "Spce" makes the knife's whole entry fall back to the default, which the log
        // line states.
        prefs.SetString(engine::InputBindings::KeysPrefKey("jump"), "Q, enter");
        prefs.SetString(engine::InputBindings::PadPrefKey("jump"), "RightShoulder");
        prefs.SetString(engine::InputBindings::KeysPrefKey("knife"), "K, Spce");
        prefs.SetString(engine::InputBindings::PadPrefKey("attack"), "");
        prefs.Close();
    }
    engine::Prefs prefs;
    ASSERT_TRUE(prefs.Open(db));
    Start(GameActions());
    // The log is cleared after Start, so the lines collected below come from applying the stored
    // bindings.
    engine::Log::ClearRecent();
    input->ApplyStoredBindings(prefs);
    // Prefs can be closed and its file deleted at this point, because the module keeps the
    // bindings it has read.
    prefs.Close();
    fs::remove_all(dir);

    const engine::InputBindings& b = input->Bindings();
    EXPECT_EQ(b.KeysText(b.Action(b.Find("jump")).keys), "Q, Enter");
    EXPECT_EQ(b.PadText(b.Action(b.Find("jump")).pad), "RightShoulder");
    EXPECT_EQ(b.KeysText(b.Action(b.Find("knife")).keys), "K");
    EXPECT_EQ(b.PadText(b.Action(b.Find("attack")).pad), "X");
    std::string log;
    for (const std::string& line : engine::Log::Recent()) log += line + "\n";
    EXPECT_NE(log.find("BIND_knife: unknown key 'Spce'; keeping the default (K)"), std::string::npos) << log;
    EXPECT_NE(log.find("BIND_PAD_attack: names no pad button; keeping the default (X)"), std::string::npos)
        << log;

    input->QueueKey(Key::Space, true);
    Frames(1);
    input->QueueKey(Key::Space, false);
    input->QueueKey(Key::Q, true);
    Frames(1);
    // Q is let go before the shoulder button is pressed within this frame, so the action ends and
    // begins again, which gives a second down at frame 3. In the opposite order it would have
    // stayed held.
    input->QueueKey(Key::Q, false);
    input->QueuePadButton(PadButton::RightShoulder, true);
    Frames(1);
    EXPECT_EQ(Only("Jump.down"), (Strings{"2 Jump.down#102@1050,650", "3 Jump.down#102@1050,650"}))
        << "Space no longer jumps; Q and the right shoulder do";
}

// SDL's own events, pushed into its queue, take the same path.
TEST_F(InputTest, SdlEventsArePolledWhenVideoIsUp) {
    // The last argument 0 keeps a driver that the environment has already chosen. Where video
    // cannot start at all, the test is skipped and not failed.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    // Starting video may leave events of its own in the queue. They are dropped so that the module
    // reads just those pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input->SetPollSdl(true);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_L;
    SDL_PushEvent(&e);
    // Its which field stays 0 from the initialisation, so the event counts as an ordinary mouse,
    // which is reported as finger 0.
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 170;
    m.button.y = 650;
    SDL_PushEvent(&m);
    SDL_Event t{};
    t.type = SDL_MOUSEBUTTONDOWN;  // made by SDL from a touch: the touch itself counts, not this
    t.button.which = SDL_TOUCH_MOUSEID;
    t.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&t);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    SDL_PushEvent(&pad);
    Frames(1);
    // Polling is switched off before video goes down, so a later frame would not ask a closed
    // subsystem for events.
    input->SetPollSdl(false);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    EXPECT_EQ(Only("down"),
              (Strings{"1 Throw.down#104@930,650", "1 Right.down#0@170,650", "1 Knife.down#105@810,650"}));
    EXPECT_EQ(Input::TouchCount(), 3) << "two action fingers and the mouse";
}

}  // namespace
