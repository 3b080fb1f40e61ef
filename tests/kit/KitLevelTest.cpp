/*
 * Plays one short level from start to respawn, so that walking, contact damage, the checkpoint,
 * the level manager and the camera are tested together. The hero passes the checkpoint, meets the
 * enemy and dies; the restart delay then raises Respawn without moving or reviving it. Only the
 * explicit SpawnPlayer call brings it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "KitTestWorld.h"
#include "kit/camera/CameraFollow.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"
#include "kit/managers/GameManager.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using kittest::KitWorld;

// Adds each comparison as 0 or 1, so the counters grow only for their own event type.
struct DeathWatch : kit::EventListener<kit::GameEvent> {
    int deaths = 0, respawns = 0;
    explicit DeathWatch(engine::World& w) { kit::ListenTo<kit::GameEvent>(w, this); }
    void OnEvent(const kit::GameEvent& e) override {
        deaths += e.eventType == kit::GameEventType::PlayerDeath;
        respawns += e.eventType == kit::GameEventType::Respawn;
    }
};

// A small level: ground, a hero walking right, a checkpoint on its way and a
// walking enemy coming the other way.
TEST_F(KitWorld, HeroDiesOnContactAndTheCheckpointBringsItBack) {
    DeathWatch watch(world);
    Ground();
    world.CreateObject("GameManager")->Add<kit::GameManager>();
    SceneObject* cam = Object("Camera", {0, 0});
    auto* follow = cam->Add<kit::CameraFollow>();
    SceneObject* cpObject = Object("Checkpoint", {4, 1});
    auto* cpBox = cpObject->Add<engine::BoxCollider>();
    cpBox->size = {1, 2};
    cpBox->isTrigger = true;
    auto* checkpoint = cpObject->Add<kit::Checkpoint>();
    kit::Character* hero = Hero({0, 0.75f});
    kit::Character* enemy = Enemy({14, 0.75f}, 5);
    auto* level = world.CreateObject("Level")->Add<kit::LevelManager>();
    level->respawnDelay = 1;
    Frames(5);

    auto* heroWalk = hero->FindAbility<kit::WalkAbility>();
    heroWalk->movementSpeed = 3;
    heroWalk->SetWalkInput(1);
    auto* enemyWalk = enemy->FindAbility<kit::WalkAbility>();
    enemyWalk->movementSpeed = 2;
    enemyWalk->SetWalkInput(-1);

    Vec3 fell;
    // Runs at most 500 frames of 0.02 s, or 10 s, and stops at the first death. The two start 14
    // apart and close in at 3 + 2 = 5 units per second, so they meet after less than 3 s, when the
    // hero is well past the checkpoint at x = 4.
    for (int i = 0; i < 500 && watch.deaths == 0; ++i) world.Frame(0.02f);
    ASSERT_EQ(watch.deaths, 1);
    EXPECT_EQ(level->CurrentCheckpoint(), checkpoint);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);
    EXPECT_EQ(hero->GetHealth()->currentHealth, 0);
    EXPECT_GT(hero->Object()->Position().x, 5);
    fell = hero->Object()->Position();

    // The enemy leaves; the restart delay passes with the hero lying where it fell.
    enemy->Object()->SetActive(false);
    // Longer than the respawnDelay of 1, so the restart has happened by the checks below.
    Seconds(1.5f);
    EXPECT_EQ(watch.respawns, 1);
    EXPECT_TRUE(follow->following);
    EXPECT_NEAR(hero->Object()->Position().x, fell.x, 0.05);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);

    checkpoint->SpawnPlayer(hero);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Normal);
    EXPECT_EQ(hero->GetHealth()->currentHealth, hero->GetHealth()->initialHealth);
    Seconds(0.5f);
    // The walk input set before the death still holds: 0.5 s at speed 3 adds 1.5 to the
    // checkpoint's x of 4.
    EXPECT_NEAR(hero->Object()->Position().x, 4 + 1.5f, 0.1);  // walking again from the checkpoint
    EXPECT_TRUE(hero->Controller()->Grounded());
    EXPECT_EQ(watch.deaths, 1);
}

}  // namespace
