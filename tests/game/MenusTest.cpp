// The world map's briefing, the map's stop while a dialog is open, the back
// key, and the menu and level buttons that change scenes or open links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "AdsTestSupport.h"
#include "StateLevelWorld.h"
#include "engine/app/AppServices.h"
#include "engine/app/Random.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/data/Project.h"
#include "engine/data/Resources.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/GroupAlpha.h"
#include "game/ads/TambaManager.h"
#include "game/menus/ButtonDefinition.h"
#include "game/menus/ButtonLevelSelect.h"
#include "game/menus/ButtonManager.h"
#include "game/menus/ButtonPlayMenu.h"
#include "game/menus/DialogQuest.h"
#include "game/menus/Level.h"
#include "game/menus/LevelManagerCustom.h"
#include "game/menus/QuestActivation.h"
#include "game/menus/QuitGame.h"
#include "game/state/LevelKeys.h"
#include "game/ui/Toast.h"
#include "kit/loading/LoadingScreen.h"
#include "services/levelselect/DraggableMap.h"
#include "services/levelselect/LevelIcon.h"
#include "services/levelselect/PadCursor.h"
#include "services/levelselect/SpriteNumber.h"

namespace {

// Exercises the world map, the back key and the menu buttons, first on scenes assembled by hand
// and then, in the last fixture, on the shipped ones. Input comes either as a direct call, such as
// Activate or ButtonStart, or as fingers, keys and pad buttons queued on an input module, which
// take effect when the next frame runs. Results are read from the dialog, the toast texts, the
// active scene, the camera and the recorded links and quit requests. Much of that state is global,
// so fixtures and tests clear it before relying on it.
class Menus : public gametest::StateLevelWorld {
protected:
    void SetUp() override {
        StateLevelWorld::SetUp();
        engine::AppServices::Reset();
        engine::AppServices::SetHeadless(true);
        game::Toast::ShownTexts().clear();
    }
    void TearDown() override {
        // Drops a quit request or opened link left by the test before the base fixture goes down.
        engine::AppServices::Reset();
        StateLevelWorld::TearDown();
    }

    // The map scene: the briefing with its three stars, a toast, and the map.
    void BuildMap() {
        // A failed ASSERT returns from this helper alone, not from the test that called it, so the
        // members below would still be null there.
        ASSERT_TRUE(world.GetScenes().LoadNow("WorldMap"));
        briefing = MakeDialog("DialogQuest");
        title = Make("Title", briefing.root)->Add<engine::Text>();
        quest = briefing.object->Add<game::DialogQuest>();
        quest->levelText = title->Object();
        for (int i = 0; i < 3; ++i) {
            stars.push_back(Make("Star", briefing.root));
            // Stars start switched off, so StarsShown counts just those the briefing lights.
            stars.back()->SetActive(false);
            quest->listStars.push_back(stars.back());
        }
        briefing.object->SetActive(true);  // as loaded; its presenter hides it before the first frame
        engine::SceneObject* t = Make("Toast");
        t->Add<engine::GroupAlpha>();
        t->Add<game::Toast>();
        map = Make("Map");
        drag = map->Add<services::DraggableMap>();
        activation = map->Add<game::QuestActivation>();
        Make("LevelManagerCustom")->Add<game::LevelManagerCustom>()->DraggableLevelMap = map;
        Frame();
    }
    // Number and label are set before the frame runs, so the icon starts with both in place. The
    // label needs its Text because the briefing reads the level number from there.
    services::LevelIcon* Icon(int number) {
        engine::SceneObject* o = Make("Level" + std::to_string(number), map);
        o->Add<engine::BoxCollider>();
        o->Add<game::Level>();
        auto* icon = o->Add<services::LevelIcon>();
        icon->number = number;
        icon->numberLabel = Make("Number", o);
        icon->numberLabel.Get()->Add<engine::Text>();
        Frame();
        return icon;
    }
    int StarsShown() const {
        int n = 0;
        // Reads each star's own flag, so a star left on by an earlier case is counted even while
        // the dialog above it is hidden.
        for (auto* s : stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }

    // The map seen through a camera, driven by a real input module: icons n at
    // (3n, 0), the view starting over the origin of a 64 by 22 map.
    void BuildMapWithInput() {
        BuildMap();
        camera = Make("Main Camera");
        camera->tag = "MainCamera";
        camera->localPosition = {0, 0, -10};
        camera->Add<engine::Camera>();
        drag->boundsMin = {-32, -11};
        drag->boundsMax = {32, 11};
        world.AddModule(std::make_unique<engine::PhysicsWorld>());
        // The game's own bindings: the pad's d-pad and stick are "left" and "right", A is "jump".
        std::ifstream file(std::string(HILT_SOURCE_DIR) + "/content/project.json");
        const nlohmann::json project = nlohmann::json::parse(file);
        engine::InputBindings bindings;
        std::string error;
        ASSERT_TRUE(engine::InputBindings::FromJson(project["inputActions"], "project.json", bindings, error))
            << error;
        input = world.AddModule(std::make_unique<engine::InputModule>(bindings));
        // With SDL polling off, input comes from the queue calls alone and a real device cannot
        // disturb a run.
        input->SetPollSdl(false);
        Frame();
    }
    services::LevelIcon* PlacedIcon(int number) {
        services::LevelIcon* icon = Icon(number);
        icon->Object()->SetLocalPosition({3.f * static_cast<float>(number), 0, 0});
        // Icons stand 3 units apart and their boxes are 1.5 wide, which leaves a gap of 1.5
        // between neighbours; a finger aimed at one centre cannot hit two.
        icon->Object()->Get<engine::BoxCollider>()->SetSize({1.5f, 1.5f});
        return icon;
    }
    // A finger's path in canvas pixels, one point a frame, lifted at the last;
    // the view's x just before the finger lifts.
    float Drag(const std::vector<engine::Vec2>& path) {
        input->QueueFingerDown(1, path.front());
        Frame();
        // The first point was already used for the finger going down, so the moves begin at the
        // second.
        for (size_t i = 1; i < path.size(); ++i) {
            input->QueueFingerMove(1, path[i]);
            Frame();
        }
        // The view is read before the lift because the release starts the glide, which would add
        // to the distance dragged.
        const float beforeLift = ViewX();
        input->QueueFingerUp(1, path.back());
        Frame();
        return beforeLift;
    }
    // Gives steps + 1 points with both ends included: 800 to 600 in 10 steps is 11 points, 20
    // pixels apart. The step count must be at least 1, since it is the divisor.
    static std::vector<engine::Vec2> Line(engine::Vec2 from, engine::Vec2 to, int steps) {
        std::vector<engine::Vec2> path;
        for (int i = 0; i <= steps; ++i) path.push_back(from + (to - from) * (static_cast<float>(i) / steps));
        return path;
    }
    // Down and up get a frame each, so the game sees the key held for one frame before it is
    // released.
    void KeyPress(engine::Key k) {
        input->QueueKey(k, true);
        Frame();
        input->QueueKey(k, false);
        Frame();
    }
    void PadPress(engine::PadButton b) {
        input->QueuePadButton(b, true);
        Frame();
        input->QueuePadButton(b, false);
        Frame();
    }
    float ViewX() const { return camera->localPosition.x; }

    engine::SceneObject* camera = nullptr;
    engine::InputModule* input = nullptr;
    gametest::TestDialog briefing;
    engine::Text* title = nullptr;
    game::DialogQuest* quest = nullptr;
    std::vector<engine::SceneObject*> stars;
    engine::SceneObject* map = nullptr;
    services::DraggableMap* drag = nullptr;
    game::QuestActivation* activation = nullptr;
};

TEST_F(Menus, ATapOnAnIconOpensTheBriefingOfItsLevelWhenItIsOpen) {
    struct Case {
        const char* name;
        int level;
        bool completedBefore;  // the level before it is done
        int savedStars;
        bool briefing;
        int starsShown;
        const char* toast;
    };
    // Levels 51 and 22 have the level before them completed, so it is not the lock that stops them
    // but their absence from the build list. A case expects either a briefing or a toast, not
    // both.
    const Case cases[] = {
        {"locked icon says what opens it", 12, false, 0, false, 0, "Finish Level 11 to unlock"},
        {"open icon with its saved stars", 12, true, 2, true, 2, nullptr},
        {"never finished shows no stars", 7, true, 0, true, 0, nullptr},
        {"past the last level is coming soon", 51, true, 0, false, 0, "Coming Soon !"},
        {"a level not built yet is coming soon", 22, true, 0, false, 0, "Coming Soon !"},
    };
    BuildMap();
    for (const Case& c : cases) {
        // Opening depends on the previous level: for level 12 the flag is stored under the entry
        // for 11.
        services::LevelProfile::SetCompleted(game::LevelKeys::ProfileEntry(c.level - 1), c.completedBefore);
        engine::Prefs::Global().SetInt(game::LevelKeys::StarKey(c.level), c.savedStars);
        game::Toast::ShownTexts().clear();
        services::LevelIcon* icon = Icon(c.level);
        activation->Activate(*icon);
        EXPECT_EQ(briefing.Open(), c.briefing) << c.name;
        if (c.briefing) {
            EXPECT_EQ(title->text, "Level " + std::to_string(c.level)) << c.name;
        }
        EXPECT_EQ(StarsShown(), c.starsShown) << c.name;
        EXPECT_EQ(game::Toast::ShownTexts().size(), c.toast ? 1u : 0u) << c.name;
        if (c.toast && !game::Toast::ShownTexts().empty()) {
            EXPECT_EQ(game::Toast::ShownTexts()[0], c.toast);
        }
        // Closing the dialog here keeps the next case from finding it open and passing on the
        // previous briefing.
        if (briefing.Open()) briefing.manager->ExitDialog();
    }
}

// A locked icon answers a tap: it shakes about its place, comes back to it,
// and a toast names the levels whose completion opens it.
TEST_F(Menus, ALockedIconShakesAndNamesWhatOpensIt) {
    struct Case {
        const char* name;
        std::vector<std::string> unlockedBy;
        const char* rule;
    };
    // With no names given, the rule falls back to the number before: icon 9 asks for Level 8. A
    // name such as "Level5" is shown with a space, while "Bonus" stays as it is.
    const Case cases[] = {
        {"the level before", {}, "Finish Level 8 to unlock"},
        {"one named level", {"Level5"}, "Finish Level 5 to unlock"},
        {"any of three", {"Level2", "Level4", "Bonus"}, "Finish Level 2, Level 4 or Bonus to unlock"},
    };
    BuildMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services::LevelIcon* icon = Icon(9);
        icon->unlockedBy = c.unlockedBy;
        engine::SceneObject* o = icon->Object();
        o->SetLocalPosition({4, 2, 0});
        game::Toast::ShownTexts().clear();
        activation->Activate(*icon);
        EXPECT_EQ(game::Toast::ShownTexts(), std::vector<std::string>{c.rule});
        float farthest = 0;
        // Thirty frames cover the whole shake. The largest sideways offset is kept, because the
        // icon may be near its centre in any one frame, and y has to stay at 2 throughout.
        for (int f = 0; f < 30; ++f) {
            Frame();
            farthest = std::max(farthest, std::abs(o->localPosition.x - 4));
            EXPECT_EQ(o->localPosition.y, 2);
        }
        EXPECT_GT(farthest, 0.05f);
        // Compared exactly, since even a small leftover offset would add up over repeated taps.
        EXPECT_EQ(o->localPosition, (engine::Vec3{4, 2, 0}));
        EXPECT_FALSE(briefing.Open());
        // The next case builds another Level9, so this one is removed first.
        world.Destroy(o);
        Frame();
    }
}

// The build list decides: a Level 51 appended to it is played like any other.
TEST_F(Menus, ALevelAppendedToTheBuildListPastFiftyOpensItsBriefing) {
    // This is a reference, not a copy: the thirty entries for 22 to 51 must land in the project
    // the game itself reads.
    auto& list = engine::Project::Get().buildList;
    for (int n = 22; n <= 51; ++n) list.push_back({"Level " + std::to_string(n), "", ""});
    BuildMap();
    // With level 50 done, the lock is out of the way and the build list alone decides.
    services::LevelProfile::SetCompleted(game::LevelKeys::ProfileEntry(50), true);
    game::Toast::ShownTexts().clear();
    activation->Activate(*Icon(51));
    EXPECT_TRUE(briefing.Open());
    EXPECT_EQ(title->text, "Level 51");
    EXPECT_TRUE(game::Toast::ShownTexts().empty());
}

TEST_F(Menus, StartStoresTheLevelAndLoadsItThroughTheLoadingScene) {
    BuildMap();
    quest->ShowQuest(12);
    quest->ButtonStart();
    // The same level appears in three forms: the scene "Level 12" with a space, the profile entry
    // "Level12" without one, and the plain number 12 in the preferences.
    EXPECT_EQ(kit::LoadingScreen::SceneToLoad(), "Level 12");
    EXPECT_EQ(services::LevelProfile::CurrentLevelName(), "Level12");
    EXPECT_EQ(Pref("LevelSelect"), 12);
    Frame();
    // After one frame the loading scene is active, not the level, which so far is just named as
    // the scene to load.
    EXPECT_EQ(world.GetScenes().ActiveName(), "Loading");
}

TEST_F(Menus, WhileADialogIsOpenTheMapNeitherDragsNorTakesTaps) {
    BuildMap();
    services::LevelIcon* icon = Icon(1);
    auto* box = icon->Object()->Get<engine::BoxCollider>();
    // The icon exists and has started before the dialog opens, so its collider is there to be
    // switched off. Both the map's drag flag and the collider must come back on exit, or the map
    // would stay dead after the first briefing.
    briefing.manager->ShowDialog();
    EXPECT_FALSE(drag->dragEnabled);
    EXPECT_FALSE(box->Enabled());
    briefing.manager->ExitDialog();
    EXPECT_TRUE(drag->dragEnabled);
    EXPECT_TRUE(box->Enabled());
}

TEST_F(Menus, TheBackKeyLeavesTheMapForTheMenuAndQuitsElsewhere) {
    auto* input = world.AddModule(std::make_unique<engine::InputModule>());
    input->SetPollSdl(false);
    for (const char* scene : {"WorldMap", "Menu"}) {
        // Clears the quit request, so that each scene is judged on its own press.
        engine::AppServices::Reset();
        ASSERT_TRUE(world.GetScenes().LoadNow(scene));
        // Made after the load, because each scene brings its own QuitGame.
        Make("QuitGame")->Add<game::QuitGame>();
        Frame();
        input->QueueKey(engine::Key::Escape, true);
        Frame();
        input->QueueKey(engine::Key::Escape, false);
        Frame();
        const bool onMap = std::string(scene) == "WorldMap";
        EXPECT_EQ(world.GetScenes().ActiveName(), onMap ? "Menu" : scene) << scene;
        EXPECT_EQ(engine::AppServices::QuitRequested(), !onMap) << scene;
    }
}

// The back key still held when the menu takes over from the map does not also
// quit from the menu, nor does a key going down as the map starts leave it; a
// fresh press does.
TEST_F(Menus, AHeldBackKeyActsOnceAndOnlyOnAFreshPress) {
    auto* input = world.AddModule(std::make_unique<engine::InputModule>());
    input->SetPollSdl(false);
    // Queues one change of the Escape key and runs a frame, so successive calls put the press and
    // the release in different frames.
    auto backKey = [&](bool down) {
        input->QueueKey(engine::Key::Escape, down);
        Frame();
    };
    ASSERT_TRUE(world.GetScenes().LoadNow("WorldMap"));
    Make("QuitGame")->Add<game::QuitGame>();
    Frame();
    backKey(true);
    Run(0.2f);
    ASSERT_EQ(world.GetScenes().ActiveName(), "Menu");
    Make("QuitGame")->Add<game::QuitGame>();  // the menu's own
    // Escape stays down for this whole second, while the new QuitGame starts and runs. It must not
    // take the held key for a press of its own.
    Run(1);
    EXPECT_FALSE(engine::AppServices::QuitRequested()) << "the press that left the map quit from the menu";
    // The release has to be seen first; only then does the next key down count as fresh.
    backKey(false);
    backKey(true);
    EXPECT_TRUE(engine::AppServices::QuitRequested()) << "a fresh press on the menu quits";
    backKey(false);

    // The second half checks the same rule on the map. The reset drops the quit request made just
    // above, which would otherwise spoil the last check.
    engine::AppServices::Reset();
    ASSERT_TRUE(world.GetScenes().LoadNow("WorldMap"));
    Make("QuitGame")->Add<game::QuitGame>();
    // Unlike the first half, no frame runs between adding QuitGame and the key going down.
    backKey(true);  // down in the map's first frame: held over from before it
    Run(1);
    EXPECT_EQ(world.GetScenes().ActiveName(), "WorldMap");
    backKey(false);
    backKey(true);
    backKey(false);
    EXPECT_EQ(world.GetScenes().ActiveName(), "Menu");
    // The press that led back to the menu must not also quit from it.
    EXPECT_FALSE(engine::AppServices::QuitRequested());
}

TEST_F(Menus, APressThatWandersIsADragAndNotATap) {
    struct Case {
        const char* name;
        engine::Vec2 from, via, to;  // the finger's path, from the icon's centre
        bool tap;
    };
    // The wander reaches (-6, 8), which is 10 pixels from the start, and still counts as a tap.
    // The last case ends exactly where it began but went 80 pixels away, so the path decides and
    // not the end point.
    const Case cases[] = {
        {"lifted where it went down", {0, 0}, {0, 0}, {0, 0}, true},
        {"a small wander is still a tap", {0, 0}, {-6, 8}, {8, 5}, true},
        {"a drag that ends on the icon", {-200, 0}, {-100, 0}, {0, 0}, false},
        {"a drag that comes back to where it began", {0, 0}, {0, 80}, {0, 0}, false},
    };
    BuildMapWithInput();
    PlacedIcon(1);
    for (const Case& c : cases) {
        // Earlier drags moved the camera, so it is put back, and a frame run, before the icon's
        // canvas position is worked out. Otherwise the finger would be aimed by a shifted view.
        camera->localPosition = {0, 0, -10};
        Frame();
        const engine::Vec2 at = engine::Camera::Main()->WorldToCanvas({3, 0});
        std::vector<engine::Vec2> path = Line(at + c.from, at + c.via, 3);
        // The second leg starts at the point where the first one ended, so the finger rests there
        // for one frame.
        for (engine::Vec2 p : Line(at + c.via, at + c.to, 3)) path.push_back(p);
        Drag(path);
        EXPECT_EQ(briefing.Open(), c.tap) << c.name;
        if (briefing.Open()) briefing.manager->ExitDialog();
        Run(2);  // the glide dies out
    }
}

TEST_F(Menus, ADraggedMapFollowsTheFingerGlidesALittleAndStopsAtItsEdges) {
    BuildMapWithInput();
    // Map units covered by one of the canvas's 720 rows of pixels. If the view is 22 units high,
    // that is 22 / 720, about 0.031, and a drag of 200 pixels moves the view by about 6.1.
    const float unitsPerPixel = 2 * engine::Camera::Main()->HalfExtents().y / 720;

    // Dragging left by 200 pixels moves the view right by as much of the map.
    EXPECT_NEAR(Drag(Line({800, 360}, {600, 360}, 10)), 200 * unitsPerPixel, 1e-3f);
    // Taken after the lift, so the glide is measured from here and not from the last point of the
    // drag.
    const float released = ViewX();
    EXPECT_GT(drag->GlideVelocity().x, 0);
    Run(0.2f);
    const float gliding = ViewX();
    EXPECT_GT(gliding, released);
    Run(3);
    EXPECT_EQ(drag->GlideVelocity().x, 0) << "the glide dies out";
    EXPECT_LT(ViewX() - released, 200 * unitsPerPixel) << "a little, not more than the drag";
    // Checked for exact equality below: the glide must truly end, not creep on by tiny steps.
    const float settled = ViewX();
    Run(0.5f);
    EXPECT_EQ(ViewX(), settled);

    // A long fast fling stops at the map's right edge, and stays there.
    const float rightmost = 32 - engine::Camera::Main()->HalfExtents().x;
    for (int i = 0; i < 4; ++i) Drag(Line({1200, 360}, {100, 360}, 4));
    EXPECT_FLOAT_EQ(ViewX(), rightmost);
    Run(2);
    EXPECT_FLOAT_EQ(ViewX(), rightmost);
    EXPECT_FLOAT_EQ(camera->localPosition.y, 0) << "a map as tall as the view does not move up or down";
}

TEST_F(Menus, ThePadMovesAHighlightBetweenOpenIconsAndAPicksIt) {
    // Completing level 1 opens level 2, while 3 stays locked because 2 is not done. This has to be
    // stored before the icons are made.
    services::LevelProfile::SetCompleted("Level1", true);
    BuildMapWithInput();
    for (int n = 1; n <= 3; ++n) PlacedIcon(n);  // 3 is locked
    engine::SceneObject* mark = Make("Highlight", map);
    auto* cursor = map->Add<services::PadCursor>();
    cursor->highlight = mark;
    Frame();
    // The cursor has marked an icon by itself after one frame, without any button press.
    ASSERT_NE(cursor->Selected(), nullptr);

    struct Step {
        engine::PadButton button;
        int selected;
    };
    const Step steps[] = {
        {engine::PadButton::DpadRight, 2},   // the furthest open icon is marked at start
        {engine::PadButton::DpadLeft, 1},    //
        {engine::PadButton::StickLeft, 1},   // stays at the first
        {engine::PadButton::StickRight, 2},  //
        {engine::PadButton::DpadRight, 2},   // a locked icon is never marked
    };
    for (const Step& s : steps) {
        PadPress(s.button);
        EXPECT_EQ(cursor->Selected()->number, s.selected);
        // Icon n stands at x = 3n, so the highlight belongs at 6 for level 2 and at 3 for level 1.
        EXPECT_FLOAT_EQ(mark->Position().x, 3.f * static_cast<float>(s.selected))
            << "the highlight sits on it";
        EXPECT_TRUE(mark->ActiveSelf());
    }
    // Moving the highlight must not open anything; that takes the A button.
    EXPECT_FALSE(briefing.Open());
    PadPress(engine::PadButton::A);
    ASSERT_TRUE(briefing.Open());
    EXPECT_EQ(title->text, "Level 2");

    // While the briefing is open the pad leaves the map alone.
    PadPress(engine::PadButton::DpadLeft);
    EXPECT_EQ(cursor->Selected()->number, 2);
    // The same press is repeated once the dialog is closed and now moves from 2 to 1, so it was
    // the open briefing that held it back before.
    briefing.manager->ExitDialog();
    PadPress(engine::PadButton::DpadLeft);
    EXPECT_EQ(cursor->Selected()->number, 1);
}

// On the map as in every menu, Enter and Space press too.
TEST_F(Menus, EnterOrSpacePicksTheMarkedIcon) {
    services::LevelProfile::SetCompleted("Level1", true);
    BuildMapWithInput();
    for (int n = 1; n <= 2; ++n) PlacedIcon(n);
    // No highlight object is assigned here; picking the marked icon has to work without one.
    map->Add<services::PadCursor>();
    Frame();
    for (engine::Key key : {engine::Key::Enter, engine::Key::Space}) {
        SCOPED_TRACE(engine::KeyName(key));
        // Makes sure that the briefing found open below was opened by this key and not left over
        // from the previous one.
        ASSERT_FALSE(briefing.Open());
        KeyPress(key);
        ASSERT_TRUE(briefing.Open());
        EXPECT_EQ(title->text, "Level 2");
        briefing.manager->ExitDialog();
        Frame();
    }
}

TEST_F(Menus, AMarkedIconOffScreenIsBroughtIntoView) {
    // Completing levels 1 to 8 opens all nine icons, so the mark starts on the last and furthest
    // one.
    for (int n = 1; n < 9; ++n) services::LevelProfile::SetCompleted("Level" + std::to_string(n), true);
    BuildMapWithInput();
    for (int n = 1; n <= 9; ++n) PlacedIcon(n);  // 9 sits at x 27, past the view's right edge
    auto* cursor = map->Add<services::PadCursor>();
    Frame();
    ASSERT_EQ(cursor->Selected()->number, 9);
    // The icon keeps its place in the world, so a canvas x between 0 and 1280 means that the
    // camera moved to it. No button was pressed; marking the icon at start is enough.
    const engine::Vec2 at = engine::Camera::Main()->WorldToCanvas({27, 0});
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, 1280);
}

TEST_F(Menus, IconsDrawTheirNumberAsDigitSprites) {
    BuildMap();
    struct Case {
        int number;
        std::vector<std::string> sprites;
    };
    const Case cases[] = {
        {7, {"map_digit_7"}}, {12, {"map_digit_1", "map_digit_2"}}, {50, {"map_digit_5", "map_digit_0"}}};
    for (const Case& c : cases) {
        services::LevelIcon* icon = Icon(c.number);
        auto* digits = icon->numberLabel.Get()->Add<services::SpriteNumber>();
        // The digits component is added after the icon has already started, so the icon is
        // refreshed by hand to draw its number again.
        icon->Refresh();
        std::vector<std::string> drawn;
        // Starts lower than any digit's position, so the first comparison holds and later ones
        // check the order.
        float lastX = -1e9f;
        for (engine::SceneObject* d : icon->numberLabel.Get()->Children()) {
            if (!d->ActiveSelf()) continue;
            drawn.push_back(d->Get<engine::SpriteView>()->sprite.name);
            EXPECT_GT(d->localPosition.x, lastX) << c.number << ": digits read left to right";
            lastX = d->localPosition.x;
        }
        EXPECT_EQ(drawn, c.sprites) << c.number;
        // A row of n digits spans (n - 1) spacings and is centred on 0, so the last digit sits at
        // half of that: 0 for "7", half a spacing for "12".
        EXPECT_NEAR(digits->spacing * (drawn.size() - 1) / 2, lastX, 1e-5f) << c.number << ": centred";
        EXPECT_EQ(icon->numberLabel.Get()->Get<engine::Text>()->text, std::to_string(c.number))
            << "the label still holds the number the briefing reads";
    }
}

TEST_F(Menus, ButtonsChangeScenesAsTheyAreBound) {
    adstest::Ads ads = adstest::Install(world, adstest::Settings());
    Make("Ads")->Add<game::TambaManager>();
    Enter(5);
    Make("Buttons")->Add<game::ButtonDefinition>()->ButtonReplay();
    Frame();
    EXPECT_EQ(world.GetScenes().ActiveIndex(), 8);

    auto* play = Make("ButtonPlay")->Add<game::ButtonPlayMenu>();
    play->LoadScene();
    Frame();
    EXPECT_EQ(world.GetScenes().ActiveName(), "Loading");
    EXPECT_EQ(kit::LoadingScreen::SceneToLoad(), "WorldMap");
    // The list covers both buttons pressed above, so between them they asked for exactly one
    // popup.
    EXPECT_EQ(ads.Events(), std::vector<std::string>{"CallPopupInGame"});
}

TEST_F(Menus, ALinkNeverReceivedIsRefusedAndNothingOpens) {
    auto* links = Make("Links")->Add<game::ButtonManager>();
    // Nothing is stored under the link keys yet, so neither button has anything to open.
    links->ButtonRate();
    links->ButtonNewGame();
    EXPECT_TRUE(engine::AppServices::OpenedUrls().empty());
    // Having a stored value is not enough: one with a javascript scheme is refused, while the
    // https link stored next under the same key opens once.
    engine::Prefs::Global().SetString("LinkStore", "javascript:alert(1)");
    links->ButtonRate();
    EXPECT_TRUE(engine::AppServices::OpenedUrls().empty());
    engine::Prefs::Global().SetString("LinkStore", "https://store.example.com/hilt");
    links->ButtonRate();
    ASSERT_EQ(engine::AppServices::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::AppServices::OpenedUrls()[0], "https://store.example.com/hilt");
}

TEST_F(Menus, AboutHalfOfTheLevelButtonsPressesAskForAnInterstitialAtMostOnceEach) {
    adstest::Ads ads = adstest::Install(world, adstest::Settings());
    Make("Ads")->Add<game::TambaManager>();
    auto asked = [&] { return static_cast<int>(ads.Events().size()); };
    auto* button = Make("ButtonLevel")->Add<game::ButtonLevelSelect>();
    // A fixed seed gives the same sequence on each run, so the bounds below cannot fail by chance.
    world.SeedRandom(7);
    constexpr int kPresses = 1000;
    for (int i = 0; i < kPresses; ++i) {
        const int before = asked();
        button->GoToLevel();
        // Checked after each press, because the total alone would not reveal a press that asked
        // twice and made up for one that did not ask.
        ASSERT_LE(asked() - before, 1);
    }
    // An even chance gives about 500 of 1000 with a spread of roughly 16, so the limits of 400 and
    // 600 are wide and catch just a clearly wrong share.
    EXPECT_GT(asked(), kPresses * 4 / 10);
    EXPECT_LT(asked(), kPresses * 6 / 10);
    for (const std::string& e : ads.Events()) ASSERT_EQ(e, "CallPopupInGame");
}

}  // namespace

namespace {

// The shipped menu and map scenes, as the game loads them.
class ShippedMenus : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        // The project is global and about to be replaced by the shipped one, so a copy is kept
        // here and TearDown puts it back for later tests.
        saved = engine::Project::Get();
        engine::LoadReport report;
        ASSERT_TRUE(engine::Project::Get().Load(engine::Resources::ContentPath("project.json"), report));
        ClearProfile();
        world.AddModule(std::make_unique<engine::AudioPlayer>());
    }
    void TearDown() override {
        ClearProfile();
        engine::Project::Get() = saved;
        StateTestWorld::TearDown();
    }
    // Empties the level profile table, so that no level counts as completed. It runs before and
    // after each test, and leaves other preferences, such as the gold, alone.
    static void ClearProfile() {
        auto& prefs = engine::Prefs::Global();
        for (auto& [key, value] : prefs.Records(services::LevelProfile::kTable))
            prefs.DeleteRecord(services::LevelProfile::kTable, key);
    }
    void Load(const std::string& scene) {
        engine::LoadReport report;
        bool ok = world.GetScenes().LoadNow(scene, &report);
        // Load errors are reported before the assertion below ends the function, so a failed load
        // also shows its reasons.
        for (const auto& e : report.errors) ADD_FAILURE() << e;
        ASSERT_TRUE(ok);
        Frame();
    }
    // A missing object or text gives a message holding the path instead of a null, so the caller's
    // comparison fails and says where it looked.
    std::string TextAt(const std::string& path) const {
        engine::SceneObject* o = world.FindByPath(path);
        const engine::Text* text = o ? o->Get<engine::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    engine::Project saved;
};

TEST_F(ShippedMenus, TheMenusGoldCounterShowsTheSavedGold) {
    for (int gold : {0, 1234}) {
        // Stored before the scene loads, since the counter is read after a single frame. The case
        // of 0 shows that an empty purse is drawn as "0" and not left blank.
        engine::Prefs::Global().SetInt("SumCoins", gold);
        Load("Menu");
        EXPECT_EQ(TextAt("/Canvas/GoldCounter/Text"), std::to_string(gold));
    }
}

TEST_F(ShippedMenus, TheMapDrawsEachIconsNumberAndMarksTheLevelToPlay) {
    services::LevelProfile::SetCompleted("Level1", true);
    Load("WorldMap");
    // A sample of one-digit and two-digit numbers, with one icon from beyond level 50.
    for (int n : {1, 2, 12, 60}) {
        engine::SceneObject* label = world.FindByPath("/Map/Level" + std::to_string(n) + "/Number");
        ASSERT_NE(label, nullptr) << n;
        auto* digits = label->Get<services::SpriteNumber>();
        ASSERT_NE(digits, nullptr) << n;
        EXPECT_EQ(digits->Shown(), std::to_string(n)) << n;
    }
    auto* cursor = world.FindByPath("/Map")->Get<services::PadCursor>();
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->Selected(), nullptr);
    // Level 1 is the only one completed, so 2 is open and 3 is not.
    EXPECT_EQ(cursor->Selected()->number, 2) << "the furthest open level";
    engine::SceneObject* mark = world.FindByPath("/Map/Highlight");
    ASSERT_NE(mark, nullptr);
    // Checks the parents too: a highlight switched on under a hidden map would not be seen.
    EXPECT_TRUE(mark->ActiveInHierarchy());
    EXPECT_EQ(mark->Position2D().x, cursor->Selected()->Object()->Position2D().x);
}

}  // namespace
