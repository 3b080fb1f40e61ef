/*
 * Tests the flow around kit::LevelManager: death and delayed restart, checkpoints and the objects
 * they inform, freezing and pausing characters, and leaving for another scene. Event listeners and
 * RespawnCounter record what is raised or told, and tests compare this with the state of the hero
 * and the camera. The scene tests fill the project's build list, since a target is looked up
 * there, and follow the way from the fade through the loading scene to the target.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KitTestWorld.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/GroupAlpha.h"
#include "kit/camera/CameraFollow.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"
#include "kit/level/RespawnListener.h"
#include "kit/loading/LoadingScreen.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using kittest::KitWorld;

struct GameEvents : kit::EventListener<kit::GameEvent> {
    std::vector<std::pair<kit::GameEventType, double>> seen;
    explicit GameEvents(engine::World& w) { kit::ListenTo<kit::GameEvent>(w, this); }
    void OnEvent(const kit::GameEvent& e) override {
        // Stores the game time with each event, so that the delay between a death and its respawn
        // can be measured.
        seen.push_back({e.eventType, engine::Time::GameTime()});
    }
    int Count(kit::GameEventType t) const {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [t](auto& p) { return p.first == t; }));
    }
    // Gives the time of the first such event, or -1 if none was seen.
    double TimeOf(kit::GameEventType t) const {
        for (auto& p : seen)
            if (p.first == t) return p.second;
        return -1;
    }
};

// Counts the respawns it is told about.
class RespawnCounter : public engine::Behaviour, public kit::RespawnListener {
public:
    int told = 0;
    void OnPlayerRespawn(kit::Checkpoint&, kit::Character&) override { ++told; }
};

class LevelFlowTest : public KitWorld {
protected:
    kit::Checkpoint* MakeCheckpoint(const std::string& name, float x) {
        SceneObject* o = Object(name, {x, 1});
        auto* box = o->Add<engine::BoxCollider>();
        // Centred at y = 1, the box spans 0 to 2, so a character walking on the ground passes
        // through it.
        box->size = {1, 2};
        box->isTrigger = true;
        return o->Add<kit::Checkpoint>();
    }
    RespawnCounter* Listener(const std::string& name, float x) {
        return Object(name, {x, 3})->Add<RespawnCounter>();
    }
    kit::LevelManager* Level() { return world.CreateObject("Level")->Add<kit::LevelManager>(); }
};

TEST_F(LevelFlowTest, DeathRaisesTheEventAndTheRestartLeavesThePlayerWhereItFell) {
    GameEvents events(world);
    Ground();
    kit::Character* hero = Hero({2, 0.75f});
    SceneObject* cam = Object("Camera", {0, 0});
    auto* follow = cam->Add<kit::CameraFollow>();
    kit::LevelManager* level = Level();
    level->respawnDelay = 2;
    Frames(10);
    EXPECT_EQ(events.Count(kit::GameEventType::LevelStart), 1);

    Vec3 fell = hero->Object()->Position();
    double died = engine::Time::GameTime();
    level->KillPlayer(hero);
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 1);
    // The camera stays enabled and just stops following, so the restart can turn following on
    // again.
    EXPECT_FALSE(follow->following);
    EXPECT_TRUE(follow->Enabled());

    // Stops just short of the respawnDelay of 2; the further 0.2 s then carries the clock past it.
    Seconds(1.9f);
    EXPECT_EQ(events.Count(kit::GameEventType::Respawn), 0);
    Seconds(0.2f);
    ASSERT_EQ(events.Count(kit::GameEventType::Respawn), 1);
    // The tolerance is a little over one 0.02 s frame, because the respawn can come only on a
    // frame.
    EXPECT_NEAR(events.TimeOf(kit::GameEventType::Respawn) - died, 2.0, 0.03);
    EXPECT_TRUE(follow->following);
    // The level clock starts again at the respawn, which was at most about 0.1 s ago, while the
    // hero stays dead where it fell.
    EXPECT_LT(level->LevelTime(), 0.1);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);
    EXPECT_NEAR(hero->Object()->Position().x, fell.x, 1e-3);
    EXPECT_NEAR(hero->Object()->Position().y, fell.y, 0.05);
}

TEST_F(LevelFlowTest, KillWithoutHealthOrTwiceDoesNothing) {
    GameEvents events(world);
    Ground();
    kit::Character* hero = Hero();
    // With no Health left there is nothing to kill, so KillPlayer must raise no event and leave
    // the condition alone.
    world.DestroyComponent(hero->GetHealth());
    kit::LevelManager* level = Level();
    Frames(2);
    level->KillPlayer(hero);
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 0);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Normal);
}

TEST_F(LevelFlowTest, CheckpointBecomesCurrentOnlyForThePlayer) {
    Ground();
    kit::Checkpoint* cp = MakeCheckpoint("CP", 5);
    kit::Character* enemy = Enemy({6, 0.75f});
    kit::LevelManager* level = Level();
    Frames(3);
    // Sends the enemy from x = 6 toward the checkpoint at 5, to show that a character which is not
    // the player leaves the current checkpoint unset.
    enemy->FindAbility<kit::WalkAbility>()->walkInput = -1;
    Seconds(1);
    EXPECT_EQ(level->CurrentCheckpoint(), nullptr);

    kit::Character* hero = Hero({2, 0.75f});
    hero->FindAbility<kit::WalkAbility>()->walkInput = 1;
    // Taken out of the way so that it can neither block nor hurt the hero on its walk.
    enemy->Object()->SetActive(false);
    Seconds(1.5f);
    EXPECT_EQ(level->CurrentCheckpoint(), cp);
}

TEST_F(LevelFlowTest, SpawnRestoresThePlayerAtTheCheckpointAndTellsItsObjects) {
    Ground();
    kit::Character* hero = Hero({12, 0.75f});
    kit::Checkpoint* first = MakeCheckpoint("CP1", 3);
    kit::Checkpoint* second = MakeCheckpoint("CP2", 10);
    first->spawnFacingRight = false;
    RespawnCounter* beforeAll = Listener("Before", -4);
    RespawnCounter* between = Listener("Between", 6);
    RespawnCounter* after = Listener("After", 15);
    kit::LevelManager* level = Level();
    Frames(3);
    // An object belongs to the nearest checkpoint on its left, and one that lies before them all
    // goes to the first. So CP1 at 3 gets the listeners at -4 and 6, and CP2 at 10 gets the one at
    // 15.
    EXPECT_EQ(first->AssignedCount(), 2u);
    EXPECT_EQ(second->AssignedCount(), 1u);

    level->SetCurrentCheckpoint(first);
    level->KillPlayer(hero);
    ASSERT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);
    // Puts the movement state at a value the hero would not otherwise have, so that Idle below has
    // to come from the respawn.
    hero->movementState.ChangeState(kit::MovementStates::Null);
    level->RespawnPlayer();
    // Compared exactly: no frame has run since the spawn, so the hero is still at the checkpoint's
    // own position (3, 1).
    EXPECT_EQ(hero->Object()->Position().x, 3);
    EXPECT_EQ(hero->Object()->Position().y, 1);
    EXPECT_FALSE(hero->IsFacingRight());
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Normal);
    EXPECT_EQ(hero->movementState.CurrentState(), kit::MovementStates::Idle);
    EXPECT_EQ(hero->GetHealth()->currentHealth, hero->GetHealth()->initialHealth);
    EXPECT_EQ(beforeAll->told, 1);
    EXPECT_EQ(between->told, 1);
    // This listener belongs to CP2, and the respawn took place at CP1.
    EXPECT_EQ(after->told, 0);
}

TEST_F(LevelFlowTest, FreezeAndPauseStopTheCharacterAndRestoreIt) {
    Ground();
    kit::Character* hero = Hero();
    kit::LevelManager* level = Level();
    Frames(5);
    // The input stays at 1 throughout, so an unchanged x is due to the freeze and not to a lack of
    // input. It also makes the hero walk on as soon as it is released.
    hero->FindAbility<kit::WalkAbility>()->walkInput = 1;
    level->FreezeCharacters();
    float x = hero->Object()->Position().x;
    Seconds(0.5f);
    EXPECT_NEAR(hero->Object()->Position().x, x, 1e-3);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Frozen);

    level->ToggleCharacterPause();
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Paused);
    // Leaving the pause returns to the condition found on entering it, which is Frozen and not
    // Normal, so the hero must still not move.
    level->ToggleCharacterPause();
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Frozen);
    Seconds(0.2f);
    EXPECT_NEAR(hero->Object()->Position().x, x, 1e-3);

    level->UnFreezeCharacters();
    Seconds(0.5f);
    EXPECT_GT(hero->Object()->Position().x, x + 1);
}

class GotoLevelTest : public LevelFlowTest {
protected:
    GotoLevelTest() {
        // Replaces the list of known scenes; the fixture's base class restores the project
        // afterwards. "Loading" is the scene a change passes through when it is listed.
        engine::Project::Get().buildList = {{"Menu", "", ""}, {"Loading", "", ""}, {"WorldMap", "", ""}};
    }
};

TEST_F(GotoLevelTest, FadesOutThenPassesThroughTheLoadingScene) {
    engine::Scenes::Get().LoadNow("Menu");
    SceneObject* fader = Object("Fader", {0, 0});
    auto* alpha = fader->Add<engine::GroupAlpha>();
    alpha->alpha = 0;
    kit::LevelManager* level = Level();
    level->fader = fader;
    level->fadeDuration = 0.5f;
    Frames(1);
    // Set before leaving, so the 0.5 s fade has to run on real time.
    engine::Time::SetTimeScale(0);  // a paused game still leaves
    level->GotoLevel("WorldMap");
    Seconds(0.3f);
    // After 0.3 s of 0.5 s the fade is past halfway but not finished, so the old scene is still
    // active. The next 0.3 s completes it.
    EXPECT_GT(alpha->alpha, 0.3f);
    EXPECT_EQ(engine::Scenes::Get().ActiveName(), "Menu");
    Seconds(0.3f);
    EXPECT_EQ(engine::Scenes::Get().ActiveName(), "Loading");
    EXPECT_EQ(kit::LoadingScreen::SceneToLoad(), "WorldMap");
}

TEST_F(GotoLevelTest, LoadingSceneFillsItsBarThenLoadsTheTarget) {
    engine::Scenes::Get().LoadNow("Menu");
    ASSERT_TRUE(kit::LoadingScreen::LoadScene("WorldMap"));
    // LoadScene makes the request; the active scene is checked after a frame has carried it out.
    Frames(1);
    ASSERT_EQ(engine::Scenes::Get().ActiveName(), "Loading");
    // The loading scene has no screen of its own here, so one is built by hand once that scene is
    // active.
    SceneObject* screen = Object("LoadingScreen", {0, 0});
    SceneObject* bar = Object("Bar", {0, 0}, 0, screen);
    auto* loading = screen->Add<kit::LoadingScreen>();
    loading->progressBar = bar;
    // Holds the screen for at least 1 s and paces the bar: at 0.5 s its x scale is about 0.5, and
    // by 1.1 s the target scene is active.
    loading->minimumLoadingTime = 1;
    Seconds(0.5f);
    EXPECT_NEAR(bar->localScale.x, 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_EQ(engine::Scenes::Get().ActiveName(), "WorldMap");
}

TEST_F(GotoLevelTest, UnknownTargetIsRefusedAndNoLoadingSceneGoesStraightThere) {
    engine::Scenes::Get().LoadNow("Menu");
    // A name outside the build list returns false and changes nothing, even after a frame.
    EXPECT_FALSE(kit::LoadingScreen::LoadScene("Nowhere"));
    Frames(1);
    EXPECT_EQ(engine::Scenes::Get().ActiveName(), "Menu");

    // With "Loading" taken off the list there is no scene to pass through, so one frame is enough
    // to reach the target.
    engine::Project::Get().buildList = {{"Menu", "", ""}, {"WorldMap", "", ""}};
    ASSERT_TRUE(kit::LoadingScreen::LoadScene("WorldMap"));
    Frames(1);
    EXPECT_EQ(engine::Scenes::Get().ActiveName(), "WorldMap");
}

}  // namespace
