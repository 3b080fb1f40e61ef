// The level-select package: who is locked by the saved profile, the stars an
// icon shows, and where the dragged view may sit on the map.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiScreen.h"
#include "services/levelselect/DraggableMap.h"
#include "services/levelselect/LevelIcon.h"
#include "services/levelselect/LevelProfile.h"

namespace {

using engine::Vec2;

// The profile lives in the process-wide Prefs::Global(), so its table is emptied both before and
// after each test; a completion left behind by one test would otherwise unlock icons in the next.
// The world needs no such care, because gtest builds a fresh fixture object for each test.
class LevelSelect : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        ClearProfile();
    }
    void TearDown() override {
        ClearProfile();
        engine::Log::SetQuiet(false);
    }
    static void ClearProfile() {
        for (auto& [key, value] : engine::Prefs::Global().Records(services::LevelProfile::kTable))
            engine::Prefs::Global().DeleteRecord(services::LevelProfile::kTable, key);
    }
    // Keeps the object's name and the icon's number in step: Icon(2) sits on an object called
    // "Level2", the same string the tests pass to LevelProfile.
    services::LevelIcon* Icon(int number) {
        auto* icon = world.CreateObject("Level" + std::to_string(number))->Add<services::LevelIcon>();
        icon->number = number;
        return icon;
    }
    engine::World world;
};

TEST_F(LevelSelect, CompletingALevelOpensTheNextOneAndOnlyThatByDefault) {
    services::LevelIcon* first = Icon(1);
    services::LevelIcon* second = Icon(2);
    services::LevelIcon* third = Icon(3);
    // With an empty profile level 1 is already open. The same icons are asked again after
    // SetCompleted without a Refresh, so IsLocked has to follow the profile as it is at the call.
    EXPECT_FALSE(first->IsLocked());
    EXPECT_TRUE(second->IsLocked());
    services::LevelProfile::SetCompleted("Level1", true);
    EXPECT_FALSE(second->IsLocked());
    EXPECT_TRUE(third->IsLocked());
}

TEST_F(LevelSelect, AnIconOpensOnAnyOfTheLevelsTheMapNamesForIt) {
    services::LevelIcon* icon = Icon(12);
    icon->unlockedBy = {"Level5", "Level9"};
    // Level 11 is the one that would open level 12 by default, but a filled unlockedBy list
    // replaces that rule. Of the two levels named, Level9 alone is then enough.
    services::LevelProfile::SetCompleted("Level11", true);
    EXPECT_TRUE(icon->IsLocked());
    services::LevelProfile::SetCompleted("Level9", true);
    EXPECT_FALSE(icon->IsLocked());
}

TEST_F(LevelSelect, RefreshShowsTheLockAndTheEarnedStars) {
    services::LevelIcon* icon = Icon(2);
    engine::SceneObject* lock = world.CreateObject("Lock", icon->Object());
    std::vector<engine::SceneObject*> stars;
    for (int i = 0; i < 3; ++i) {
        stars.push_back(world.CreateObject("Star", icon->Object()));
        icon->starMarks.push_back(stars.back());
    }
    icon->lockedMark = lock;
    services::LevelProfile::SetBool("Level2", "star_1", true);  // stars of a locked level stay hidden
    icon->Refresh();
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FALSE(stars[0]->ActiveSelf());

    // Opening level 2 also brings out star_1, which was saved while the level was still locked;
    // with star_2 that makes two stars earned, so the third mark stays hidden.
    services::LevelProfile::SetCompleted("Level1", true);
    services::LevelProfile::SetBool("Level2", "star_2", true);
    icon->Refresh();
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(icon->StarsEarned(), 2);
    EXPECT_TRUE(stars[0]->ActiveSelf());
    EXPECT_TRUE(stars[1]->ActiveSelf());
    EXPECT_FALSE(stars[2]->ActiveSelf());
}

TEST(DraggableMapClamp, TheViewNeverShowsPastTheMapsEdges) {
    struct Case {
        const char* name;
        Vec2 centre, expected;
    };
    // The centre must stay half a view away from each edge: x from -32 + 10 = -22 to 22, and y
    // from -11 + 5.5 = -5.5 to 5.5.
    const Vec2 half{10, 5.5f}, min{-32, -11}, max{32, 11};
    const Case cases[] = {
        {"inside stays", {3, 2}, {3, 2}},
        {"past the left edge", {-40, 0}, {-22, 0}},
        {"past the top right corner", {30, 20}, {22, 5.5f}},
        {"past the bottom", {0, -9}, {0, -5.5f}},
    };
    for (const Case& c : cases) {
        Vec2 got = services::DraggableMap::ClampCentre(c.centre, half, min, max);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
    }
    // A map narrower than the view stays centred on it.
    Vec2 got = services::DraggableMap::ClampCentre({5, 0}, half, {-4, -11}, {8, 11});
    // The map is 12 wide and the view 20, so the two edge limits cross (6 on the left, -2 on the
    // right). The middle, (-4 + 8) / 2 = 2, is expected whatever centre was asked for.
    EXPECT_FLOAT_EQ(got.x, 2);
}

// A window resized while the view rests at the map's right edge: the wider
// view is pulled back inside the picture in the next frame, with a dialog
// open (dragging off) as without.
TEST(DraggableMapResize, AWiderWindowPullsTheViewBackInsideTheMap) {
    for (bool dragging : {true, false}) {
        SCOPED_TRACE(dragging);
        // The pixel size is static state that outlives each pass's world, so every pass sets it
        // first, and it is put back after the loop.
        engine::UiScreen::SetPixelSize(1280, 720);
        engine::World world;
        engine::SceneObject* camera = world.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        auto* cam = camera->Add<engine::Camera>();
        cam->orthographicSize = 5.5f;
        auto* map = world.CreateObject("Map")->Add<services::DraggableMap>();
        map->view = camera;
        map->boundsMin = {-32, -11};
        map->boundsMax = {32, 11};
        // Starts beyond the right edge so that the first frame has to clamp the view, leaving it
        // resting exactly against that edge before the resize.
        camera->localPosition = {40, 0, -10};
        world.Frame(1 / 60.f);
        const float halfBefore = cam->HalfExtents().x;
        EXPECT_FLOAT_EQ(camera->localPosition.x, 32 - halfBefore);
        map->SetDragEnabled(dragging);
        engine::UiScreen::SetPixelSize(2560, 720);
        world.Frame(1 / 60.f);
        // Guards the next check: had the view not grown, its right edge would still be at 32
        // without any correction.
        EXPECT_GT(cam->HalfExtents().x, halfBefore);
        EXPECT_FLOAT_EQ(camera->localPosition.x + cam->HalfExtents().x, 32);
    }
    engine::UiScreen::SetPixelSize(1280, 720);
}

}  // namespace
