/*
 * Assembles a level from bare objects and components, so tests can drive the managers and dialogs
 * without level content. SetUp replaces the global project and the ad component's type name, and
 * TearDown restores both. BuildLevel enters an empty scene, makes sure a game manager exists, then
 * adds the level manager, player, optional HUD and dialogs. Objects that need links are filled
 * while inactive and then switched on, so their components wake with the links set; one last frame
 * runs their starts.
 */
#include "StateLevelWorld.h"

#include <nlohmann/json.hpp>

#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

namespace gametest {

// Registration makes the class and its operation reachable by name, which SetUp relies on when it
// passes the type as a string.
HILT_REGISTER(TestOlderAds, engine::Behaviour) {
    t.HILT_OP(RequestIntertisial0);
}

void StateLevelWorld::SetUp() {
    StateTestWorld::SetUp();
    savedProject = engine::Project::Get();
    // This setting is static and outlives the test, so the old value is kept for TearDown.
    savedOlderAds = game::GameManagerCustom::olderAdsType;
    game::GameManagerCustom::olderAdsType = "TestOlderAds";
    // The name must match the one BuildLevel gives to effectRevive, or the revive effect would
    // refer to no template.
    engine::Resources::AddTemplate("TestReviveEffect", {{"name", "ReviveEffect"}});
    engine::Project p;
    // These four come first so that levels start at index 4; adding or removing one would shift
    // each level's build position.
    for (const char* name : {"Menu", "Loading", "WorldMap", "World"}) p.buildList.push_back({name, "", ""});
    for (int n = 1; n <= 21; ++n) p.buildList.push_back({"Level " + std::to_string(n), "", ""});
    engine::Project::Get() = p;
    for (auto& [key, value] : engine::Prefs::Global().Records(services::LevelProfile::kTable))
        engine::Prefs::Global().DeleteRecord(services::LevelProfile::kTable, key);
    world.AddModule(std::make_unique<engine::AudioPlayer>());
}

void StateLevelWorld::TearDown() {
    for (auto& [key, value] : engine::Prefs::Global().Records(services::LevelProfile::kTable))
        engine::Prefs::Global().DeleteRecord(services::LevelProfile::kTable, key);
    game::GameManagerCustom::olderAdsType = savedOlderAds;
    engine::Project::Get() = savedProject;
    StateTestWorld::TearDown();
}

void StateLevelWorld::Enter(int level) {
    ASSERT_TRUE(world.GetScenes().LoadNow("Level " + std::to_string(level)));
}

game::GameManagerCustom* StateLevelWorld::MakeGameManager() {
    return Make("GameManager")->Add<game::GameManagerCustom>();
}

// The dialog is returned inactive with its shadow and root linked. The caller adds the specific
// dialog component and fills its lists before switching it on.
TestDialog StateLevelWorld::MakeDialog(const std::string& name) {
    TestDialog d;
    d.shadow = Make(name + "Shadow");
    d.object = Make(name);
    d.object->SetActive(false);
    d.root = Make("Root", d.object);
    d.manager = d.object->Add<game::DialogManager>();
    d.manager->shadown = d.shadow;
    d.manager->root = d.root;
    return d;
}

void StateLevelWorld::BuildLevel(int level, bool withHud) {
    Enter(level);
    // A manager that already exists is kept, so a test can set one up itself without getting a
    // second.
    if (!Gm()) MakeGameManager();

    engine::SceneObject* lm = Make("LevelManager");
    levelManager = lm->Add<kit::LevelManager>();
    engine::SceneObject* hero = Make("Player");
    hero->tag = "Player";
    player = hero->Add<kit::Character>();
    player->characterType = kit::CharacterTypes::Player;
    hero->Add<game::CharacterDead>();
    engine::SceneObject* cpe = Make("CheckPointEffects");
    // Inactive while the component is added, because it would otherwise wake before its revive
    // effect is set.
    cpe->SetActive(false);
    checkpointEffects = cpe->Add<game::CheckPointPlus>();
    checkpointEffects->effectRevive = engine::TemplateRef{"TestReviveEffect"};
    cpe->SetActive(true);

    // Without a HUD, the HUD pointers are left as they were, which is null on a first build.
    if (withHud) {
        engine::SceneObject* h = Make("HUD");
        h->SetActive(false);
        pointsText = Make("Points", h)->Add<engine::Text>();
        swordText = Make("Swords", h)->Add<engine::Text>();
        knife = Make("ButtonShotKnife", h);
        knife->Add<engine::Image>();
        knife->Add<kit::TouchButton>();
        // Drops pointers from an earlier build, so the list holds just this level's three slots.
        starSlots.clear();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* s = Make("Star" + std::to_string(i + 1), h);
            s->localScale = {0, 0, 0};
            starSlots.push_back(s);
        }
        hud = h->Add<game::HudCustom>();
        hud->pointsText = pointsText;
        gui = h->Add<game::GUIManagerCustom>();
        gui->swordText = swordText;
        gui->buttonShotKnife = knife;
        for (auto* s : starSlots) gui->listStars.push_back(s);
        h->SetActive(true);
    }

    victory = MakeDialog("DialogVictory");
    victoryStars.clear();
    victoryButtons.clear();
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* s = Make("Star" + std::to_string(i + 1), victory.root);
        // Victory stars start both inactive and at zero scale, while the buttons below are only
        // scaled to zero.
        s->SetActive(false);
        s->localScale = {0, 0, 0};
        victoryStars.push_back(s);
    }
    for (const char* b : {"ButtonMap", "ButtonNext"}) {
        engine::SceneObject* o = Make(b, victory.root);
        o->localScale = {0, 0, 0};
        victoryButtons.push_back(o);
    }
    victoryDialog = AddTo<game::DialogVictory>(victory);
    for (auto* s : victoryStars) victoryDialog->listStars.push_back(s);
    for (auto* b : victoryButtons) victoryDialog->listButtons.push_back(b);
    victoryDialog->starFX.name = "star";
    fail = MakeDialog("DialogFail");
    AddTo<game::DialogFail>(fail);
    pause = MakeDialog("DialogPause");
    AddTo<game::DialogPause>(pause);
    revive = MakeDialog("DialogRevivePlayer");
    AddTo<game::DialogRevivePlayer>(revive);
    // All four dialogs wake only here, after their lists and links are complete.
    for (TestDialog* d : {&victory, &fail, &pause, &revive}) d->object->SetActive(true);
    Frame();
}

}  // namespace gametest
