// Every screen a player reaches, in the real game at a wide and a squarer
// window, in every language the game ships and at every text size: no text
// spills out of its box and no two buttons overlap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ScreenLayout.h"
#include "app/GameApp.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/locale/Language.h"
#include "engine/locale/Locale.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiRect.h"
#include "game/config/DialogUpdate.h"
#include "game/mechanics/DialogueZoneCustom.h"
#include "game/mechanics/SignText.h"
#include "game/menus/DialogQuest.h"
#include "game/player/DialogRevivePlayer.h"
#include "game/ui/BindingLabels.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogVictory.h"
#include "game/ui/OptionsDialog.h"
#include "game/ui/OptionsSubPage.h"
#include "game/ui/RebindButton.h"
#include "game/ui/SightSettings.h"
#include "kit/events/GameEvent.h"
#include "kit/zones/SpeechBox.h"
#include "services/ConfigServerProcess.h"
#include "services/levelselect/LevelIcon.h"
#include "services/levelselect/LevelProfile.h"
#include "services/levelselect/PadCursor.h"

namespace {

namespace fs = std::filesystem;

// The name becomes part of the test name, the data folder and the screenshot file, so it must be
// unique and made of letters, digits or underscores, the characters gtest accepts in a test name.
struct Aspect {
    const char* name;
    int width, height;
};
// Tests refer to these by index: entry 0 is the shape of the tests that run at one size, and the
// suites below count the entries as a literal 2, so a new shape runs only when those ranges grow
// with it.
constexpr Aspect kAspects[] = {{"Wide", 1280, 720}, {"Square", 960, 720}};

// Text sizes in percent of the designed size. The display page also offers
// 125 and 150, which do not fit every box yet.
constexpr int kTextSizes[] = {100, 125, 150};

// The size is set through a static call and is not tied to the world; the parameter is left
// unnamed because nothing here reads it.
void SetTextSize(engine::World&, int percent) {
    game::SightSettings::SetTextSize(percent);
}

// Every screen in every language and size, and a reading of each to look at.
struct Look {
    // The defaults serve the tests that pass no look. Those compare fault messages with English
    // labels such as 'OPTIONS', so they depend on "en" and on the designed size.
    std::string language = "en";
    int textSize = 100;
};

// One row of the table below: a scene to start and a way to bring the wanted screen up in it. The
// name follows the same rule as an aspect's name, as it goes into the same places.
struct Screen {
    const char* name;
    const char* scene;
    std::function<void(engine::World&)> open;  // nothing: the scene as it starts
    // Time between opening and measuring, counted at 60 frames a second: 1 gives 60 frames, and
    // the victory dialog's 2.5 gives 150. Too short a time would measure a screen still in its
    // opening animation.
    float settleSeconds = 1.f;
};

template <class Dialog>
void Show() {
    if (game::DialogManager* d = game::DialogManager::Of<Dialog>()) d->ShowDialog();
}

// Opens the first options panel found and hands it back for further steps. ADD_FAILURE marks the
// test as failed without leaving the function, which FAIL could not do here because it returns a
// value; callers must therefore check for null before using the panel.
game::OptionsDialog* OpenOptions(engine::World& world) {
    std::vector<game::OptionsDialog*> all = world.FindAll<game::OptionsDialog>();
    if (all.empty()) {
        ADD_FAILURE() << "no options panel to open";
        return nullptr;
    }
    all.front()->Open();
    return all.front();
}

// The table sits in a function-local static so that it is built on first use, which may be while
// gtest is still registering the suites. A row's position is its test parameter, and row 0 must
// stay the plain menu because a test further down spoils it by that index.
const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"Menu", "Menu", nullptr},
        {"Map", "WorldMap", nullptr},
        {"Briefing", "WorldMap",
         [](engine::World&) {
             if (game::DialogQuest* quest = game::DialogQuest::Instance.Get()) quest->ShowQuest(1);
         }},
        {"Pause", "Level 1",
         [](engine::World& world) { kit::GameEvent::Trigger(world, kit::GameEventType::Pause); }},
        {"Revive", "Level 1", [](engine::World&) { Show<game::DialogRevivePlayer>(); }},
        // The line that tells a short purse must fit where the dialog's own line stood.
        {"ReviveShortOfGold", "Level 1",
         [](engine::World&) {
             // The dialog must be up before its gold button is pressed. No gold was seeded, since
             // the run starts on an empty data folder, so the press leads to the line about the
             // short purse.
             Show<game::DialogRevivePlayer>();
             if (auto* revive = game::DialogRevivePlayer::InstanceIfAny()) revive->ButtonReviveByGold();
         }},
        {"Fail", "Level 1", [](engine::World&) { Show<game::DialogFail>(); }},
        {"Victory", "Level 1", [](engine::World&) { Show<game::DialogVictory>(); }, 2.5f},
        {"Update", "Menu", [](engine::World&) { Show<game::DialogUpdate>(); }},
        // The panel holds the binding rows, a key and a pad slot for every action.
        {"Options", "Menu", [](engine::World& world) { OpenOptions(world); }},
        {"OptionsInLevel", "Level 1", [](engine::World& world) { OpenOptions(world); }},
        // A slot waiting for its key says so within the slot.
        {"OptionsListening", "Menu",
         [](engine::World& world) {
             if (game::OptionsDialog* options = OpenOptions(world)) {
                 // One listening slot is enough: the first that is not a pad slot is put to
                 // waiting, and the loop stops there.
                 std::vector<game::RebindButton*> slots = world.FindAll<game::RebindButton>();
                 for (game::RebindButton* slot : slots)
                     if (!slot->pad) {
                         options->Listen(*slot);
                         break;
                     }
             }
         }},
        // The pages over the panel: language and sight, and the statistics.
        {"Display", "Menu",
         [](engine::World& world) {
             // The sub-page lies over the options panel, so the panel is opened first and the page
             // is looked up by its path only if that worked.
             if (OpenOptions(world))
                 if (engine::SceneObject* page = world.FindByPath("/Canvas/Options/Display"))
                     if (auto* p = page->Get<game::OptionsSubPage>()) p->Open();
         }},
        {"Statistics", "Menu",
         [](engine::World& world) {
             if (OpenOptions(world))
                 if (engine::SceneObject* page = world.FindByPath("/Canvas/Options/Statistics"))
                     if (auto* p = page->Get<game::OptionsSubPage>()) p->Open();
         }},
        {"TouchLayout", "Level 1",
         [](engine::World& world) {
             if (game::OptionsDialog* options = OpenOptions(world)) options->OpenTouchLayout();
         }},
    };
    return screens;
}

// Two ways to drive a real game in this process: Measure takes one reading at a fixed frame, while
// Run hands each frame to a step function until that has seen enough. Both get their folder from
// DataDir and their settings from OptionsFor, and both remove the folder when the game has ended.
class ScreenLayoutE2e : public ::testing::Test {
protected:
    // A fresh data folder of its own for each screen and shape.
    static fs::path DataDir(const Screen& screen, const Aspect& aspect) {
        // ctest runs each case in a process of its own, side by side: the folder is the process's.
        const fs::path data = fs::temp_directory_path() / ("hilt-layout-" + std::string(screen.name) +
                                                           aspect.name + "-" + std::to_string(::getpid()));
        // A process number can come round again, so whatever an earlier run left under the same
        // name is cleared first. Only the path is returned; the folder is not created here.
        fs::remove_all(data);
        return data;
    }
    // Settings shared by all the runs. The number of frames is left out on purpose of the callers:
    // each must set it before building the game, because it decides when Run returns.
    static app::Options OptionsFor(const Screen& screen, const Aspect& aspect, const fs::path& data) {
        app::Options options;
        options.headless = true;
        options.scene = screen.scene;
        options.width = aspect.width;
        options.height = aspect.height;
        options.dataDir = data.string();
        // This replaces the list of config hosts, so the layouts do not hang on what a real config
        // server answers.
        options.configHosts = {nettest::ClosedHost()};
        return options;
    }
    // Runs the scene at the window size, opens the screen once the scene has
    // settled, and measures it when its opening animations are over. `change`
    // may spoil the screen just before it is measured.
    std::vector<e2e::LayoutFault> Measure(const Screen& screen, const Aspect& aspect,
                                          std::function<void(engine::World&)> change = nullptr,
                                          const Look& look = {}) {
        const fs::path data = DataDir(screen, aspect);
        app::Options options = OptionsFor(screen, aspect, data);
        // The scene gets 30 frames to settle. With the default second the reading falls on frame
        // 30 + 60 = 90 and the game is given 91 frames; for the victory dialog it is 30 + 150 =
        // 180, and 181 frames.
        const int openAt = 30;
        const int measureAt = openAt + static_cast<int>(screen.settleSeconds * 60);
        options.frames = measureAt + 1;
        app::GameApp game(options);
        std::vector<e2e::LayoutFault> faults;
        // An empty fault list alone could also mean that nothing was measured; this flag tells the
        // two apart.
        bool measured = false;
        int frame = 0;
        // The callback writes to the locals of this function by reference, so it is good only
        // while game.Run() below is running.
        game.OnFrame([&](engine::World& world) {
            ++frame;
            // Language and size are chosen on the very first frame, well before the screen opens,
            // so the screen is opened and laid out with them already in force.
            if (frame == 1) {
                EXPECT_TRUE(engine::Locale::Of(world).Choose(look.language)) << look.language;
                SetTextSize(world, look.textSize);
            }
            if (frame == openAt && screen.open) screen.open(world);
            if (frame != measureAt) return;
            // The spoiling happens in the same frame as the reading. LayoutFaults walks the UI
            // tree afresh, so it sees the change before later frames could animate or refresh it
            // away.
            if (change) change(world);
            auto* renderer = world.GetModule<engine::Renderer>();
            if (!renderer) return;
            // The renderer's own text cache is passed in, so the boxes are checked against the
            // same text entries that the painter uses.
            faults = e2e::LayoutFaults(world, renderer->Texts());
            measured = true;
            // To look at what was measured: HILT_LAYOUT_SHOTS=/some/folder.
            if (const char* shots = std::getenv("HILT_LAYOUT_SHOTS"))
                renderer->SaveScreenshot(std::string(shots) + "/" + screen.name + aspect.name + "-" +
                                         look.language + "-" + std::to_string(look.textSize) + ".png");
        });
        EXPECT_EQ(game.Run(), 0);
        EXPECT_TRUE(measured) << "no renderer to measure the texts with";
        fs::remove_all(data);
        return faults;
    }

    // Runs the scene at the window size and calls `step` after every frame
    // until it answers false.
    void Run(const Screen& screen, const Aspect& aspect, std::function<bool(engine::World&, int)> step) {
        // The 2000 frames are a ceiling for the walk, not its length. When the step answers false
        // the game still plays out its remaining frames, but the step is not called again.
        const fs::path data = DataDir(screen, aspect);
        app::Options options = OptionsFor(screen, aspect, data);
        options.frames = 2000;
        app::GameApp game(options);
        int frame = 0;
        bool going = true;
        game.OnFrame([&](engine::World& world) {
            // The count starts at 1 and advances only while the step is being called.
            if (going) going = step(world, ++frame);
        });
        EXPECT_EQ(game.Run(), 0);
        fs::remove_all(data);
    }
};

// The parameters are, in order, the index of the screen, of the aspect and of the language, then
// the text size in percent. The get<> calls and the Combine below must keep to this order.
class EveryScreen : public ScreenLayoutE2e,
                    public ::testing::WithParamInterface<std::tuple<size_t, size_t, size_t, int>> {};

TEST_P(EveryScreen, HasNoSpilledTextAndNoOverlappingButtons) {
    const Screen& screen = Screens()[std::get<0>(GetParam())];
    const Aspect& aspect = kAspects[std::get<1>(GetParam())];
    const Look look{engine::Languages()[std::get<2>(GetParam())].code, std::get<3>(GetParam())};
    std::vector<e2e::LayoutFault> faults = Measure(screen, aspect, nullptr, look);
    EXPECT_TRUE(faults.empty()) << screen.name << " at " << aspect.width << "x" << aspect.height << " in "
                                << look.language << " at " << look.textSize << "%:" << e2e::Describe(faults);
}

// The full product: 15 screens, 2 shapes and 3 sizes make 90 tests for each language. Range leaves
// out its end, so Range(0, 2) gives 0 and 1. A name reads like MenuWide_en_100.
INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Combine(::testing::Range<size_t>(0, Screens().size()),
                                            ::testing::Range<size_t>(0, 2),
                                            ::testing::Range<size_t>(0, engine::Languages().size()),
                                            ::testing::ValuesIn(kTextSizes)),
                         [](const auto& info) {
                             // gtest rejects a dash in a parameter name, so a code such as pt-BR
                             // would become pt_BR.
                             std::string language = engine::Languages()[std::get<2>(info.param)].code;
                             for (char& c : language)
                                 if (c == '-') c = '_';
                             return std::string(Screens()[std::get<0>(info.param)].name) +
                                    kAspects[std::get<1>(info.param)].name + "_" + language + "_" +
                                    std::to_string(std::get<3>(info.param));
                         });

// Every sign and every line of dialogue of every level, in every language,
// fits the sign's panel and the speech box as the level shows them.
std::vector<std::string> LevelTexts(const char* property) {
    // Collects the values of one named property from all the level maps. The walker is a
    // std::function because it calls itself, and it looks into every array and object, so the
    // depth at which a map nests its layers and objects does not matter.
    std::vector<std::string> texts;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_array())
            for (const auto& n : node) walk(n);
        // Arrays were handled above, and plain values hold nothing further. A file that failed to
        // parse also stops here, as a discarded value is neither array nor object.
        if (!node.is_object()) return;
        if (node.contains("properties") && node["properties"].is_array())
            for (const auto& p : node["properties"])
                if (p.value("name", "") == property && p.contains("value") && p["value"].is_string()) {
                    // A property holds either one text or a JSON array written as a string.
                    // '["Hi","Go"]' gives two texts; 'Hi there' does not parse and is kept whole;
                    // '42' parses, but not to an array, so it is kept whole too.
                    const std::string value = p["value"];
                    nlohmann::json lines = nlohmann::json::parse(value, nullptr, false);
                    if (lines.is_array()) {
                        for (const auto& l : lines)
                            if (l.is_string()) texts.push_back(l);
                    } else {
                        texts.push_back(value);
                    }
                }
        // The properties were read above, but the walk goes on through all members, since child
        // objects carry properties of their own.
        for (const auto& [key, value] : node.items()) walk(value);
    };
    for (const auto& entry : fs::directory_iterator(std::string(HILT_SOURCE_DIR) + "/content/levels"))
        if (entry.path().extension() == ".tmj")
            walk(nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false));
    // unique drops only neighbours that are equal, so the sort must come first. It also gives a
    // steady order, which directory_iterator does not promise.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

class LevelTextsFit : public ScreenLayoutE2e,
                      public ::testing::WithParamInterface<std::tuple<size_t, int>> {};

// Level 1 lends one sign and a speech box is made from its template; the texts of all the levels
// are then put through these two, one after another, within a single frame. Only the wide shape is
// used.
TEST_P(LevelTextsFit, OnTheSignsAndInTheSpeechBox) {
    const Look look{engine::Languages()[std::get<0>(GetParam())].code, std::get<1>(GetParam())};
    const Screen level{"LevelTexts", "Level 1", nullptr};
    const std::vector<std::string> signs = LevelTexts("SignText.message");
    const std::vector<std::string> lines = LevelTexts("DialogueZoneCustom.Dialogue");
    // If a property were renamed in the maps the lists would come back empty and the loops below
    // would pass without checking a text; these floors turn that into a failure.
    ASSERT_GT(signs.size(), 10u);
    ASSERT_GT(lines.size(), 10u);
    const fs::path data = DataDir(level, kAspects[0]);
    app::Options options = OptionsFor(level, kAspects[0], data);
    options.frames = 40;
    app::GameApp game(options);
    std::string faults;
    int frame = 0, measured = 0;
    game.OnFrame([&](engine::World& world) {
        if (++frame == 1) {
            EXPECT_TRUE(engine::Locale::Of(world).Choose(look.language));
            SetTextSize(world, look.textSize);
        }
        if (frame != 30) return;
        auto* renderer = world.GetModule<engine::Renderer>();
        std::vector<game::SignText*> found = world.FindAll<game::SignText>();
        // The speech box is built from its template instead of being looked up in the level, so
        // the test does not depend on a dialogue having been started.
        const engine::Template* tpl = engine::Resources::LoadTemplate(game::DialogueZoneCustom::kBoxResource);
        engine::SceneObject* copy = tpl ? engine::SceneLoader::Instantiate(*tpl, {0, 0, 0}, {}) : nullptr;
        kit::SpeechBox* box = copy ? copy->Get<kit::SpeechBox>() : nullptr;
        // A failed assertion here leaves only the callback, not the test. The run goes on, and the
        // count of measured texts, still 0, fails after it as well. The order of the checks
        // matters: each pointer is tested before it is followed.
        ASSERT_TRUE(renderer && !found.empty() && found.front()->text && box && box->text);
        engine::Text* sign = found.front()->text.Get();
        // LayoutFaults passes over anything with an alpha of 0.02 or less, so both panels have to
        // be made opaque before the first text is measured, or a text too long for them would go
        // unreported.
        box->Place();
        // In sight, as when the hero stands by them.
        for (engine::SceneObject* o : {sign->Object()->Parent(), box->panel.Get()})
            if (auto* fade = o ? o->Get<engine::GroupAlpha>() : nullptr) fade->alpha = 1;
        // Puts the text into the real element and measures the whole screen again, then keeps only
        // the text faults that name this element. Faults of buttons and labels elsewhere in the
        // level are left to the suite above.
        auto measure = [&](engine::Text& text, const std::string& shown) {
            text.text = shown;
            ++measured;
            for (const e2e::LayoutFault& f : e2e::LayoutFaults(world, renderer->Texts()))
                if (f.what.rfind("text '", 0) == 0 && f.what.find(text.Object()->Path()) != std::string::npos)
                    faults += "\n  " + f.what;
        };
        // Signs can name controls, so they are filled in with the current bindings first and
        // measured at the length the player reads. Dialogue lines go in as they stand.
        for (const std::string& s : signs)
            measure(*sign, game::BindingLabels::Fill(s, game::BindingLabels::Live()));
        for (const std::string& l : lines) measure(*box->text, l);
    });
    EXPECT_EQ(game.Run(), 0);
    // Shows that frame 30 was reached and that each sign and line took its turn, so an empty fault
    // list means something.
    EXPECT_EQ(measured, static_cast<int>(signs.size() + lines.size()));
    EXPECT_TRUE(faults.empty()) << look.language << " at " << look.textSize << "%:" << faults;
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelTextsFit,
                         ::testing::Combine(::testing::Range<size_t>(0, engine::Languages().size()),
                                            ::testing::ValuesIn(kTextSizes)),
                         [](const auto& info) {
                             std::string language = engine::Languages()[std::get<0>(info.param)].code;
                             for (char& c : language)
                                 if (c == '-') c = '_';
                             return language + "_" + std::to_string(std::get<1>(info.param));
                         });

// Walking the map with the keys from the first level to the last, the marked
// icon is always in the open: no HUD button lies over any part of it.
class MapCursor : public ScreenLayoutE2e, public ::testing::WithParamInterface<size_t> {};

// Each frame checks the icon marked now and then moves the cursor, so a step's result is checked
// on the following frame, once the game has had a frame to react.
TEST_P(MapCursor, NeverParksTheMarkedLevelUnderAButton) {
    const Aspect& aspect = kAspects[GetParam()];
    Screen walk{"MapWalk", "WorldMap", nullptr, 0};
    std::vector<std::string> covered;
    int marked = 0;
    Run(walk, aspect, [&](engine::World& world, int frame) {
        auto* cursor = world.FindAll<services::PadCursor>().empty()
                           ? nullptr
                           : world.FindAll<services::PadCursor>().front();
        // Ending the walk here is not a silent pass: too few frames will have been counted, and
        // the check after the run fails.
        if (!cursor) return false;
        // The first frame only prepares: all levels are marked completed and their icons refreshed
        // from the profile, so that the cursor can go the whole way. Checking starts with frame 2.
        if (frame == 1) {
            for (services::LevelIcon* icon : world.FindAll<services::LevelIcon>()) {
                services::LevelProfile::SetCompleted(icon->Entry(), true);
                icon->Refresh();
            }
            return true;
        }
        services::LevelIcon* icon = cursor->Selected();
        engine::Camera* camera = engine::Camera::First(world);
        if (!icon || !camera) return false;
        // Counts frames with a marked icon, not different levels. A walk that runs its full length
        // counts frames 2 to 400, which is 399.
        ++marked;
        const engine::Vec3 p = icon->Object()->Position();
        const float r = 0.75f;  // the icon's half size in world units
        // The four corners and the centre of the icon, 1.5 world units across, are turned into
        // canvas points, and each is asked what a finger would press there. One hit is enough for
        // the report, so the loop stops at the first.
        for (engine::Vec2 corner : {engine::Vec2{-r, -r}, {r, -r}, {-r, r}, {r, r}, {0, 0}}) {
            engine::Vec2 at = camera->WorldToCanvas({p.x + corner.x, p.y + corner.y});
            if (engine::SceneObject* over = engine::UiEvents::PressTarget(at)) {
                covered.push_back("Level " + std::to_string(icon->number) + " under " + over->Path());
                break;
            }
        }
        // Forward on frames 2 to 199 and back from frame 200 on, so the icons are met from both
        // directions, with the camera arriving from either side.
        cursor->Step(frame < 200 ? 1 : -1);
        return frame < 400;
    });
    // A floor well under the 399 of a full walk; it catches a run that stopped early for want of a
    // cursor, an icon or a camera.
    EXPECT_GT(marked, 100);
    std::string all;
    for (const std::string& c : covered) all += "\n  " + c;
    EXPECT_TRUE(covered.empty()) << all;
}
INSTANTIATE_TEST_SUITE_P(Aspects, MapCursor, ::testing::Range<size_t>(0, 2),
                         [](const auto& info) { return std::string(kAspects[info.param].name); });

// The measure sees what a player would: a label too long for its button, a
// label grown against its button's edges and a button moved onto another are
// each named.
TEST_F(ScreenLayoutE2e, ALongLabelACrampedLabelAndAButtonMovedOntoAnotherAreCaught) {
    std::vector<e2e::LayoutFault> faults = Measure(Screens()[0], kAspects[0], [](engine::World&) {
        // The label is reached by its place among the children, so it depends on the order in the
        // menu scene. If a lookup fails the change is skipped, and the missing fault then fails
        // the test.
        engine::SceneObject* play = engine::UiEvents::FindByName("ButtonPlay");
        engine::SceneObject* face = play ? play->Child(0) : nullptr;
        if (engine::SceneObject* label = face ? face->Child(1) : nullptr)
            label->Get<engine::Text>()->text = "PLAY THE WHOLE GAME NOW";
        // This size is chosen so that the word still fits its text box but comes nearer than 8
        // units to the button's edge. That makes it a label fault and not a text fault.
        if (engine::SceneObject* options = engine::UiEvents::FindByName("ButtonOptions"))
            options->Child(0)->Get<engine::Text>()->fontSize = 34;
        // Placed 20 units to the right of another button's spot, so that the two rects overlap
        // without being equal.
        engine::SceneObject* rate = engine::UiEvents::FindByName("ButtonRate");
        engine::SceneObject* page = engine::UiEvents::FindByName("ButtonFacebook");
        if (rate && page)
            rate->Get<engine::UiRect>()->anchoredPosition =
                page->Get<engine::UiRect>()->anchoredPosition + engine::Vec2{20, 0};
    });
    std::string all = e2e::Describe(faults);
    EXPECT_NE(all.find("text 'PLAY THE WHOLE GAME NOW'"), std::string::npos) << all;
    // The distance is left out of the comparison because it depends on how wide the font sets the
    // word.
    EXPECT_NE(all.find("label 'OPTIONS' in Canvas/ButtonOptions/Label is "), std::string::npos) << all;
    // A pair is named in the order in which the UI tree is visited, so this expects ButtonRate to
    // come before the button it was moved onto.
    EXPECT_NE(all.find("ButtonRate and "), std::string::npos) << all;
    // Exactly three: one for each change, and none from the rest of the menu. The long label is
    // not counted twice, because a text that spills from its box is not also checked against its
    // button's edges.
    EXPECT_EQ(faults.size(), 3u) << all;
}

// A value moved under its slider's knob is named; the knob's own slider and
// the other value are not.
TEST_F(ScreenLayoutE2e, AValueUnderItsSlidersKnobIsCaught) {
    const Screen options{"OptionsSpoilt", "Menu", [](engine::World& world) { OpenOptions(world); }};
    std::vector<e2e::LayoutFault> faults = Measure(options, kAspects[0], [](engine::World&) {
        // With the fresh data folder the value reads 100, and 150 units right of the slider's own
        // position is where the knob stands at that value.
        engine::SceneObject* value = engine::UiEvents::FindByName("MusicValue");
        engine::SceneObject* slider = engine::UiEvents::FindByName("MusicSlider");
        if (value && slider)
            value->Get<engine::UiRect>()->anchoredPosition =
                slider->Get<engine::UiRect>()->anchoredPosition + engine::Vec2{150, 0};
    });
    std::string all = e2e::Describe(faults);
    // Path() gives paths without a leading slash, unlike the ones handed to FindByPath above.
    EXPECT_NE(all.find("text '100' in Canvas/Options/Panel/Box/MusicValue is under "
                       "Canvas/Options/Panel/Box/MusicSlider/Knob"),
              std::string::npos)
        << all;
    EXPECT_EQ(faults.size(), 1u) << all;
}

}  // namespace
