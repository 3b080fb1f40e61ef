/*
 * Spawns bullets from a pool and checks their scale on reuse, their flight with and without a
 * speed, their life time and the way a launcher fires them. The bullet is a JSON template with
 * half scale, no gravity and a speed of 8, and the fixture creates the pool by the name that the
 * launcher test later gives its gun. Several tests depend on a despawned bullet being handed out
 * again, so they let a frame pass between despawning and spawning.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "KitTestWorld.h"
#include "engine/data/Resources.h"
#include "engine/pool/ObjectPool.h"
#include "kit/weapons/Launcher.h"
#include "kit/weapons/Projectile.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using kittest::KitWorld;

class ProjectileTest : public KitWorld {
protected:
    ProjectileTest() {
        engine::Resources::AddTemplate("KitTest/Bullet", nlohmann::json::parse(R"({
            "name": "Bullet", "scale": [0.5, 0.5],
            "components": [{"type": "Body", "gravityScale": 0},
                           {"type": "CircleCollider", "radius": 0.2, "isTrigger": true},
                           {"type": "Projectile", "speed": 8}]})"));
        pool = engine::Pools::Create("KitBullets");
    }
    engine::ObjectPool* pool = nullptr;
};

TEST_F(ProjectileTest, TemplateScaleComesBackAtEverySpawnSoItNeverBuildsUp) {
    const float wormScale = -1;
    SceneObject* first = nullptr;
    for (int shot = 0; shot < 4; ++shot) {
        SceneObject* b = pool->Spawn("KitTest/Bullet", {0, 5, 0});
        ASSERT_NE(b, nullptr);
        if (!first) first = b;
        EXPECT_EQ(b, first);  // the same pooled object each time
        EXPECT_FLOAT_EQ(b->localScale.x, 0.5f);
        b->Get<kit::Projectile>()->direction = {-wormScale, 0, 0};
        // Mirrors the bullet by multiplying the scale it has now: 0.5 becomes -0.5. If a spawn did
        // not restore the template's scale, the next shot would start at -0.5 and fail the check
        // above.
        b->localScale = {wormScale * b->localScale.x, b->localScale.y, 0};
        EXPECT_FLOAT_EQ(b->localScale.x, -0.5f);
        Frames(2);
        pool->Despawn(b);
        Frames(1);
    }
}

TEST_F(ProjectileTest, WithASpeedItFliesAlongItsDirection) {
    SceneObject* b = pool->Spawn("KitTest/Bullet", {0, 5, 0});
    b->Get<kit::Projectile>()->direction = {-1, 0, 0};
    Seconds(0.5f);
    // 8 units per second for 0.5 s to the left is x = -4.
    EXPECT_NEAR(b->Position().x, -4, 0.2);
    EXPECT_NEAR(b->Position().y, 5, 1e-3);
}

TEST_F(ProjectileTest, WithoutASpeedTheDirectionFollowsTheBody) {
    SceneObject* b = pool->Spawn("KitTest/Bullet", {0, 5, 0});
    auto* p = b->Get<kit::Projectile>();
    p->speed = 0;
    // The spawn already ran with speed 8, so the spawn step is repeated by hand with speed 0
    // before the body is given its own velocity.
    p->OnSpawned();
    b->Get<engine::Body>()->SetVelocity({-6, 0});
    Frames(2);
    EXPECT_EQ(p->direction, Vec3(-1, 0, 0));
    EXPECT_LT(b->Position().x, 0);
}

TEST_F(ProjectileTest, LifeTimeReturnsItToItsPool) {
    SceneObject* b = pool->Spawn("KitTest/Bullet", {0, 5, 0});
    auto* p = b->Get<kit::Projectile>();
    // Set on a live bullet that is then despawned, so the next spawn starts its life with 1 s.
    // This needs the pool to return the same object. The checks at about 0.9 s and 1.1 s lie on
    // either side of the end.
    p->lifeTime = 1;
    pool->Despawn(b);
    Frames(1);
    b = pool->Spawn("KitTest/Bullet", {0, 5, 0});
    Seconds(0.9f);
    EXPECT_TRUE(pool->IsSpawned(b));
    Seconds(0.2f);
    EXPECT_FALSE(pool->IsSpawned(b));
}

TEST_F(ProjectileTest, LauncherFiresTheWayItsCharacterFacesAtItsRate) {
    kit::Character* shooter = Enemy({0, 5});
    shooter->Object()->Get<engine::Body>()->SetGravityScale(0);
    auto* gun = shooter->Object()->Add<kit::Launcher>();
    gun->projectileTemplate = engine::TemplateRef{"KitTest/Bullet"};
    gun->poolName = "KitBullets";
    gun->spawnOffset = {1, 0.25f};
    gun->timeBetweenShots = 0.5f;
    Frames(1);
    shooter->Face(false);
    gun->Shoot();
    gun->Shoot();  // too soon
    EXPECT_EQ(pool->SpawnedCount(), 1u);
    // Longer than the 0.5 s between shots, so the next call may fire.
    Seconds(0.6f);
    shooter->Face(true);
    gun->Shoot();
    EXPECT_EQ(pool->SpawnedCount(), 2u);

    std::vector<kit::Projectile*> shots;
    for (SceneObject* c : pool->Object()->Children())
        if (c->ActiveSelf()) shots.push_back(c->Get<kit::Projectile>());
    ASSERT_EQ(shots.size(), 2u);
    // Children come in the order they were spawned here: the first shot went left with a mirrored
    // scale, the second right with a positive one.
    EXPECT_EQ(shots[0]->direction.x, -1);
    EXPECT_LT(shots[0]->Object()->localScale.x, 0);
    EXPECT_EQ(shots[1]->direction.x, 1);
    EXPECT_GT(shots[1]->Object()->localScale.x, 0);
    EXPECT_EQ(shots[1]->owner.Get(), shooter->Object());
}

}  // namespace
