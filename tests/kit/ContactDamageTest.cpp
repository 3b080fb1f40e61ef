/*
 * Checks whom contact damage hurts, how often it does so, and that a bullet leaves its shooter
 * alone. Characters are placed close together or a launcher is fired, the world is stepped, and
 * the tests read the health that is left. One test looks only at the layer mask built from names.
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
using kittest::KitWorld;

class ContactDamageTest : public KitWorld {
protected:
    ContactDamageTest() { Ground(); }
};

TEST_F(ContactDamageTest, HurtsTargetLayersAgainEachTimeInvulnerabilityEnds) {
    kit::Character* hero = Hero({0, 0.75f});
    hero->GetHealth()->initialHealth = 100;
    // The hero already exists, so Revive is what turns the new initialHealth into his current
    // health.
    hero->GetHealth()->Revive();
    kit::Character* spikes = Enemy({0.5f, 0.75f}, 10);
    spikes->Object()->Get<kit::ContactDamage>()->invincibilityDuration = 0.5f;
    Frames(1);
    // The first hit lands in the first frame: 100 - 10 = 90. At about 0.42 s the 0.5 s of
    // invulnerability still holds, and at about 0.62 s it has ended and one more hit has landed,
    // giving 80.
    EXPECT_EQ(hero->GetHealth()->currentHealth, 90);
    Seconds(0.4f);
    EXPECT_EQ(hero->GetHealth()->currentHealth, 90);
    Seconds(0.2f);
    EXPECT_EQ(hero->GetHealth()->currentHealth, 80);
}

TEST_F(ContactDamageTest, OtherLayersAndTriggersAreSpared) {
    kit::Character* other = Enemy({0, 0.75f});
    // The sensor is on the player's layer, so its layer would not spare it; its trigger collider
    // is what sets it apart.
    SceneObject* sensor = Object("Sensor", {0.5f, 0.75f}, kittest::kPlayerLayer);
    auto* box = sensor->Add<engine::BoxCollider>();
    box->isTrigger = true;
    sensor->Add<kit::Health>();
    kit::Character* enemy = Enemy({0.6f, 0.75f});
    Seconds(0.5f);
    EXPECT_EQ(other->GetHealth()->currentHealth, 10);
    EXPECT_EQ(enemy->GetHealth()->currentHealth, 10);
    EXPECT_EQ(sensor->Get<kit::Health>()->currentHealth, 10);
}

TEST_F(ContactDamageTest, TargetLayersByNameJoinTheMask) {
    SceneObject* o = world.CreateDetached("Bullet");
    auto* cd = o->Add<kit::ContactDamage>();
    // Set while the object is detached, so the names are in place when it is activated. The
    // unknown name adds no bit to the mask.
    cd->targetLayers = {"Player", "Nope"};
    world.ActivateTree(o, nullptr);
    EXPECT_EQ(cd->EffectiveMask(), 1u << kittest::kPlayerLayer);
}

// The parameter says whether shooter and target share a root object (true) or each stand alone
// (false).
class BulletOwnerTest : public ContactDamageTest, public ::testing::WithParamInterface<bool> {};

// Objects of a built level all hang under one root: the shooter, not that root, is spared.
TEST_P(BulletOwnerTest, ABulletSparesWhoeverFiredIt) {
    engine::Resources::AddTemplate("KitTest/HurtBullet", nlohmann::json::parse(R"({
        "name": "HurtBullet", "layer": 10,
        "components": [{"type": "Body", "gravityScale": 0},
                       {"type": "CircleCollider", "radius": 0.2, "isTrigger": true},
                       {"type": "Projectile", "speed": 6},
                       {"type": "ContactDamage", "targetLayers": ["Player"], "damageCaused": 3}]})"));
    kit::Character* hero = Hero({0, 0.75f});
    hero->GetHealth()->initialHealth = 100;
    hero->GetHealth()->Revive();
    // A second hero, on the same layer as the shooter. The layer mask cannot tell them apart, so
    // only knowing who fired can spare the first.
    kit::Character* target = Hero({4, 0.75f});
    target->GetHealth()->initialHealth = 100;
    target->GetHealth()->Revive();
    if (GetParam()) {
        SceneObject* level = world.CreateObject("Level");
        hero->Object()->SetParent(level);
        target->Object()->SetParent(level);
    }
    auto* gun = hero->Object()->Add<kit::Launcher>();
    gun->projectileTemplate = engine::TemplateRef{"KitTest/HurtBullet"};
    gun->spawnOffset = {0, 0};  // starts inside its shooter
    Frames(2);
    gun->Shoot();
    // At speed 6 the bullet has time to cross the 4 units to the target, where it takes 3 from
    // 100.
    Seconds(1);
    EXPECT_EQ(hero->GetHealth()->currentHealth, 100);
    EXPECT_EQ(target->GetHealth()->currentHealth, 97);
}

INSTANTIATE_TEST_SUITE_P(Roots, BulletOwnerTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             // gtest allows only letters, digits and underscores in these
                             // suffixes, and each must be unique.
                             return i.param ? "SharedRoot" : "OwnRoots";
                         });

}  // namespace
