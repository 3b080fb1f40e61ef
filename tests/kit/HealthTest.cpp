/*
 * Checks how health takes damage, runs out, kills its object and is revived. Damage that empties
 * the health goes through the OnDepleted override, which either takes the death over or passes it
 * on to the ordinary kill; Kill is also called directly to look at the effect, the points and the
 * removal. Two listeners record the events sent meanwhile. An object that may be removed is
 * watched through a Ref, since a plain pointer cannot tell that it is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "KitTestWorld.h"
#include "engine/data/Resources.h"
#include "engine/tiled/LevelBounds.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"
#include "kit/events/PointsEvent.h"
#include "kit/level/LevelManager.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using kittest::KitWorld;

// Keeps every game event in order of arrival, so a test can count one type. It registers its own
// address when constructed, so it must exist before the event to be counted is sent.
struct GameEvents : kit::EventListener<kit::GameEvent> {
    std::vector<kit::GameEventType> seen;
    explicit GameEvents(engine::World& w) { kit::ListenTo<kit::GameEvent>(w, this); }
    void OnEvent(const kit::GameEvent& e) override { seen.push_back(e.eventType); }
    int Count(kit::GameEventType t) const {
        return static_cast<int>(std::count(seen.begin(), seen.end(), t));
    }
};

// Adds the points up instead of keeping the last value, so points given twice would show as 10
// where 5 are expected.
struct PointsHeard : kit::EventListener<kit::PointsEvent> {
    int total = 0;
    explicit PointsHeard(engine::World& w) { kit::ListenTo<kit::PointsEvent>(w, this); }
    void OnEvent(const kit::PointsEvent& e) override { total += e.points; }
};

// A health that takes some deaths over and lifts its death effect, the way
// the game's bosses and worms do.
class BossHealth : public kit::Health {
public:
    // Outside the component: an ordinary kill frees it.
    int* routed = nullptr;

protected:
    // Counts before passing on, as the base call may end in the kill. Only an object named "Boss"
    // keeps its death to itself; with any other name the base class goes on as usual. A null
    // counter is skipped.
    void OnDepleted() override {
        if (routed) ++*routed;
        if (Object()->name != "Boss") kit::Health::OnDepleted();
    }
    // Lifts the effect by 2 and puts it at z 0, whatever the depth of the object.
    Vec3 DeathEffectPosition() const override {
        Vec3 p = kit::Health::DeathEffectPosition();
        return {p.x, p.y + 2, 0};
    }
};

class HealthTest : public KitWorld {
protected:
    HealthTest() {
        engine::Resources::AddTemplate("KitTest/Puff", nlohmann::json::parse(R"({"name": "Puff"})"));
    }
    // Builds an object with the chosen health type. The health values are set while it is
    // detached, so they are in place when ActivateTree brings it to life. The world owns the
    // object, so the returned pointer must not be used once a kill has removed it.
    template <class H = kit::Health>
    H* Target(const std::string& name = "Target", int hp = 10) {
        SceneObject* o = world.CreateDetached(name);
        auto* h = o->Add<H>();
        h->initialHealth = hp;
        h->maximumHealth = hp;
        world.ActivateTree(o, nullptr);
        return h;
    }
};

TEST_F(HealthTest, DamageStartsAShortInvulnerability) {
    kit::Health* h = Target();
    h->Damage(3, nullptr, 0.5f);
    // Ignored, so 10 - 3 leaves 7. The window lasts 0.5 s, and after 0.6 s the next hit counts: 7
    // - 3 = 4.
    h->Damage(3, nullptr, 0.5f);  // still invulnerable
    EXPECT_EQ(h->currentHealth, 7);
    Seconds(0.6f);
    h->Damage(3, nullptr, 0.5f);
    EXPECT_EQ(h->currentHealth, 4);
    h->Damage(0, nullptr, 0);
    h->Damage(-5, nullptr, 0);
    EXPECT_EQ(h->currentHealth, 4);
}

TEST_F(HealthTest, DepletedHealthGoesThroughTheOverrideOnceAndIsClampedAtZero) {
    BossHealth* h = Target<BossHealth>("Boss", 5);
    int routed = 0;
    h->routed = &routed;
    engine::Ref<SceneObject> boss(h->Object());
    // 5 - 8 would be -3, but the health stops at 0. The second blow finds it already empty and
    // does not reach the override again.
    h->Damage(8, nullptr, 0);
    h->Damage(8, nullptr, 0);
    Frames(1);
    EXPECT_EQ(routed, 1);
    EXPECT_EQ(h->currentHealth, 0);
    EXPECT_TRUE(boss);  // the override took it: no ordinary kill
    // Not dead, because the override never called the base class, where the ordinary kill starts.
    EXPECT_FALSE(h->IsDead());
}

TEST_F(HealthTest, OverrideThatPassesOnLeavesTheOrdinaryKill) {
    BossHealth* h = Target<BossHealth>("Bat", 2);
    int routed = 0;
    h->routed = &routed;
    engine::Ref<SceneObject> bat(h->Object());
    h->Damage(2, nullptr, 0);
    // The object goes during this frame and takes its health with it, so from here on only the
    // outside counter and the Ref are read.
    Frames(1);
    EXPECT_EQ(routed, 1);
    EXPECT_FALSE(bat);
}

TEST_F(HealthTest, KillMakesTheEffectAtPositionAndRotationWithScaleGivesPointsAndRemoves) {
    PointsHeard points(world);
    kit::Health* h = Target("Frog");
    SceneObject* o = h->Object();
    o->localPosition = {3, 4, 0};
    o->localRotation = {0, 0, 30};
    // The negative x scale stands for a mirrored object; the effect has to take the sign over as
    // well as the size.
    o->localScale = {-2, 1.5f, 1};
    h->deathEffect = engine::TemplateRef{"KitTest/Puff"};
    h->pointsWhenDestroyed = 5;
    engine::Ref<SceneObject> frog(o);
    h->Kill();
    h->Kill();  // a second kill adds nothing
    // Looked up before any frame has run: the effect is made within Kill itself, while the frog is
    // checked for removal only after a frame.
    SceneObject* puff = world.FindByName("Puff");
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->Position(), Vec3(3, 4, 0));
    EXPECT_NEAR(puff->RotationZ(), 30, 1e-3);
    EXPECT_EQ(puff->localScale, Vec3(-2, 1.5f, 1));
    EXPECT_EQ(points.total, 5);
    Frames(1);
    EXPECT_FALSE(frog);
}

TEST_F(HealthTest, OverriddenEffectPositionMovesTheEffect) {
    BossHealth* worm = Target<BossHealth>("WormPine");
    worm->Object()->localPosition = {1, 1, 5};
    worm->deathEffect = engine::TemplateRef{"KitTest/Puff"};
    worm->Kill();
    SceneObject* puff = world.FindByName("Puff");
    ASSERT_NE(puff, nullptr);
    // From {1, 1, 5} the override gives y 1 + 2 = 3 and z 0.
    EXPECT_EQ(puff->Position(), Vec3(1, 3, 0));
}

TEST_F(HealthTest, NotDestroyedOnDeathIsDeactivatedInstead) {
    kit::Health* h = Target();
    h->destroyOnDeath = false;
    h->Kill();
    Frames(1);
    ASSERT_TRUE(engine::Ref<SceneObject>(h->Object()));
    EXPECT_FALSE(h->Object()->ActiveSelf());
}

TEST_F(HealthTest, PlayerCharacterDiesThroughTheLevelManagerAndStays) {
    GameEvents events(world);
    Ground();
    kit::Character* hero = Hero();
    world.CreateObject("Level")->Add<kit::LevelManager>();
    Frames(5);
    Vec3 where = hero->Object()->Position();
    hero->GetHealth()->Damage(100, nullptr, 0);
    // Read with no frame in between, so the event has been sent by the time Damage returns.
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 1);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);
    // A blow to a hero already dead must not announce a second death.
    hero->GetHealth()->Damage(100, nullptr, 0);
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 1);
    Frames(3);
    ASSERT_TRUE(engine::Ref<SceneObject>(hero->Object()));
    EXPECT_TRUE(hero->Object()->ActiveInHierarchy());
    EXPECT_NEAR(hero->Object()->Position().x, where.x, 1e-3);
}

// A hero that slips past every kill area dies far below the level as it
// would in one: through the level manager (the game's revive dialog hangs
// on its event), even while invulnerable.
TEST_F(HealthTest, AHeroFallingFarBelowTheLevelDiesThroughTheLevelManager) {
    GameEvents events(world);
    auto* bounds = Object("Bounds", {0, 0})->Add<engine::LevelBounds>();
    bounds->min = {-50, 0};
    bounds->max = {150, 20};
    Ground();
    kit::Character* hero = Hero({120, 5});  // past the end of the ground
    world.CreateObject("Level")->Add<kit::LevelManager>();
    // Ordinary damage would be turned away by this flag, so the death has to come by another way.
    hero->GetHealth()->invulnerable = true;
    Seconds(4);
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 1);
    EXPECT_EQ(hero->conditionState.CurrentState(), kit::CharacterConditions::Dead);
    // He is still far below the level, so this extra second would bring a second event if the fall
    // were acted on again.
    Seconds(1);
    EXPECT_EQ(events.Count(kit::GameEventType::PlayerDeath), 1) << "once";
}

TEST_F(HealthTest, ReviveRestoresHealthAndVulnerability) {
    kit::Health* h = Target();
    // Keeps the object after Kill, so that there is still something to revive.
    h->destroyOnDeath = false;
    // Starts 5 s of invulnerability. No time passes in this test, so only Revive can have ended it
    // when the flag is checked, and the last hit then counts: 10 - 1 = 9.
    h->Damage(4, nullptr, 5);
    h->Kill();
    h->Revive();
    EXPECT_EQ(h->currentHealth, 10);
    EXPECT_FALSE(h->IsDead());
    EXPECT_FALSE(h->invulnerable);
    h->Damage(1, nullptr, 0);
    EXPECT_EQ(h->currentHealth, 9);
}

}  // namespace
