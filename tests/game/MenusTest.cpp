// The world map's briefing, the map's stop while a dialog is open, the back
// key, and the menu and level buttons that change scenes or open links.
#include <gtest/gtest.h>

#include "StateLevelWorld.h"
#include "engine/app/AppServices.h"
#include "engine/app/Random.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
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

namespace {

class Menus : public gametest::StateLevelWorld {
protected:
    void SetUp() override {
        StateLevelWorld::SetUp();
        engine::AppServices::Reset();
        engine::AppServices::SetHeadless(true);
        game::Toast::ShownTexts().clear();
    }
    void TearDown() override {
        engine::AppServices::Reset();
        StateLevelWorld::TearDown();
    }

    // The map scene: the briefing with its three stars, a toast, and the map.
    void BuildMap() {
        ASSERT_TRUE(world.GetScenes().LoadNow("WorldMap"));
        briefing = MakeDialog("DialogQuest");
        title = Make("Title", briefing.root)->Add<engine::Text>();
        quest = briefing.object->Add<game::DialogQuest>();
        quest->levelText = title->Object();
        for (int i = 0; i < 3; ++i) {
            stars.push_back(Make("Star", briefing.root));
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
        for (auto* s : stars) n += s->ActiveSelf() ? 1 : 0;
        return n;
    }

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
    const Case cases[] = {
        {"locked icon does nothing", 12, false, 0, false, 0, nullptr},
        {"open icon with its saved stars", 12, true, 2, true, 2, nullptr},
        {"never finished shows no stars", 7, true, 0, true, 0, nullptr},
        {"past the last level is coming soon", 51, true, 0, false, 0, "Coming Soon !"},
    };
    BuildMap();
    for (const Case& c : cases) {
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
        if (briefing.Open()) briefing.manager->ExitDialog();
    }
}

TEST_F(Menus, StartStoresTheLevelAndLoadsItThroughTheLoadingScene) {
    BuildMap();
    quest->ShowQuest(12);
    quest->ButtonStart();
    EXPECT_EQ(kit::LoadingScreen::SceneToLoad(), "Level 12");
    EXPECT_EQ(services::LevelProfile::CurrentLevelName(), "Level12");
    EXPECT_EQ(Pref("LevelSelect"), 12);
    Frame();
    EXPECT_EQ(world.GetScenes().ActiveName(), "Loading");
}

TEST_F(Menus, WhileADialogIsOpenTheMapNeitherDragsNorTakesTaps) {
    BuildMap();
    services::LevelIcon* icon = Icon(1);
    auto* box = icon->Object()->Get<engine::BoxCollider>();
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
        engine::AppServices::Reset();
        ASSERT_TRUE(world.GetScenes().LoadNow(scene));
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

TEST_F(Menus, ButtonsChangeScenesAsTheyAreBound) {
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
    EXPECT_EQ(game::TambaManager::instance->PopupRequests(), 1);
}

TEST_F(Menus, ALinkNeverReceivedIsRefusedAndNothingOpens) {
    auto* links = Make("Links")->Add<game::ButtonManager>();
    links->ButtonRate();
    links->ButtonNewGame();
    EXPECT_TRUE(engine::AppServices::OpenedUrls().empty());
    engine::Prefs::Global().SetString("LinkStore", "javascript:alert(1)");
    links->ButtonRate();
    EXPECT_TRUE(engine::AppServices::OpenedUrls().empty());
    engine::Prefs::Global().SetString("LinkStore", "https://store.example.com/hilt");
    links->ButtonRate();
    ASSERT_EQ(engine::AppServices::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::AppServices::OpenedUrls()[0], "https://store.example.com/hilt");
}

TEST_F(Menus, AboutHalfOfTheLevelButtonsPressesAskForAnInterstitialAtMostOnceEach) {
    auto* ads = Make("Ads")->Add<game::TambaManager>();
    auto* button = Make("ButtonLevel")->Add<game::ButtonLevelSelect>();
    world.GetRandom().Seed(7);
    constexpr int kPresses = 1000;
    for (int i = 0; i < kPresses; ++i) {
        const int before = ads->PopupRequests();
        button->GoToLevel();
        ASSERT_LE(ads->PopupRequests() - before, 1);
    }
    EXPECT_GT(ads->PopupRequests(), kPresses * 4 / 10);
    EXPECT_LT(ads->PopupRequests(), kPresses * 6 / 10);
}

}  // namespace
