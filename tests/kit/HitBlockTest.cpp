/*
 * Drives a hero into a raised block from below, drops one on it from above and takes one through
 * respawns, checking the hits left and the coins made. The fixture puts a solid child inside a
 * trigger sensor, and a jump sets upward speed and lets 1.5 s pass, so counts are read after the
 * strike. Coins are found by walking the world for their name, so it must match the one in the
 * template.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitTestWorld.h"
#include "engine/data/Resources.h"
#include "kit/items/HitBlock.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"

namespace {

using engine::SceneObject;
using kittest::KitWorld;

class HitBlockTest : public KitWorld {
protected:
    HitBlockTest() {
        engine::Resources::AddTemplate("KitTest/Coin", nlohmann::json::parse(R"({"name": "Coin"})"));
        Ground();
        SceneObject* o = Object("Block", {0, 3});
        auto* sensor = o->Add<engine::BoxCollider>();
        // Slightly larger than the 1 x 1 solid: with shared centres its lower edge is at 3 - 0.6 =
        // 2.4 and the solid's at 2.5, so a rising head meets the sensor first.
        sensor->size = {1.1f, 1.2f};
        sensor->isTrigger = true;
        Object("Solid", {0, 0}, kittest::kGroundLayer, o)->Add<engine::BoxCollider>()->size = {1, 1};
        block = o->Add<kit::HitBlock>();
        block->numberOfAllowedHits = 2;
        block->spawnedObject = engine::TemplateRef{"KitTest/Coin"};
    }
    void Jump(kit::Character* c) {
        c->Controller()->SetVerticalVelocity(9);
        Seconds(1.5f);
    }
    int Coins() {
        int n = 0;
        world.Walk([&](SceneObject* o) {
            n += o->name == "Coin";
            return true;
        });
        return n;
    }
    kit::HitBlock* block = nullptr;
};

TEST_F(HitBlockTest, StrikesFromBelowCountUntilTheHitsAreUsedUp) {
    kit::Character* hero = Hero({0, 0.75f});
    Frames(5);
    EXPECT_EQ(block->numberOfHitsLeft, 2);
    Jump(hero);
    EXPECT_EQ(block->numberOfHitsLeft, 1);
    EXPECT_EQ(Coins(), 1);
    Jump(hero);
    // One strike more than the block allows: the count must stop at 0 and no third coin may
    // appear.
    Jump(hero);
    EXPECT_EQ(block->numberOfHitsLeft, 0);
    EXPECT_EQ(Coins(), 2);
}

TEST_F(HitBlockTest, LandingOnTopIsNoHit) {
    Hero({0, 6});
    Seconds(2);
    EXPECT_EQ(block->numberOfHitsLeft, 2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(HitBlockTest, RespawnRestoresTheHitsWhenAskedTo) {
    SceneObject* cp = Object("CP", {-5, 1});
    auto* cpBox = cp->Add<engine::BoxCollider>();
    cpBox->isTrigger = true;
    auto* checkpoint = cp->Add<kit::Checkpoint>();
    kit::Character* hero = Hero({0, 0.75f});
    auto* level = world.CreateObject("Level")->Add<kit::LevelManager>();
    block->resetOnDeath = true;
    Frames(5);
    Jump(hero);
    ASSERT_EQ(block->numberOfHitsLeft, 1);
    checkpoint->SpawnPlayer(hero);
    EXPECT_EQ(block->numberOfHitsLeft, 2);

    block->resetOnDeath = false;
    // Back under the block, whose two restored hits make one jump leave 1 again.
    hero->Object()->SetPosition({0, 0.75f, 0});
    Frames(5);
    Jump(hero);
    ASSERT_EQ(block->numberOfHitsLeft, 1);
    level->SetCurrentCheckpoint(checkpoint);
    level->RespawnPlayer(hero);
    EXPECT_EQ(block->numberOfHitsLeft, 1);
}

}  // namespace
