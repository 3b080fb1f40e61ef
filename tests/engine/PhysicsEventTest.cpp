/*
 * Builds small physics scenes, steps them frame by frame and checks which trigger and contact
 * events each side hears, how often and in what order. Recorder components sit on the objects of
 * interest, Frames advances the world, and the recorded strings are compared with exact lists, so
 * a repeated event fails just as a missing one does. Some recorders act from inside onEnter, which
 * puts deactivation and body type changes in the middle of event delivery. The last fixture
 * watches a kinematic trigger that lies still while its surroundings change.
 */
#include "engine/PhysicsTestWorld.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

// Who carries the trigger, and what each side is.
struct TriggerCase {
    const char* name;
    BodyType moverBody;
    bool moverIsTrigger;
    bool zoneHasBody;  // else a lone (static) collider
    // Read only when zoneHasBody is true; the lone-collider cases below fill it with Static
    // without effect.
    BodyType zoneBody;
};

// Exactly one of the two colliders is a trigger in each case, because the zone's box gets the
// opposite of moverIsTrigger. Both objects carry a recorder, since both sides must be told
// whichever of them holds the trigger.
class PhysicsTriggerPairs : public PhysicsWorldTest, public testing::WithParamInterface<TriggerCase> {};

TEST_P(PhysicsTriggerPairs, EnteredLeftAndEnteredAgainFiresEnterTwice) {
    const TriggerCase& c = GetParam();
    SceneObject* zone = Object("Zone", {0, 0});
    if (c.zoneHasBody) AddBody(zone, c.zoneBody, 0);
    BoxCollider* zoneBox = Box(zone, {2, 2}, !c.moverIsTrigger);
    auto* zoneLog = zone->Add<Recorder>();

    SceneObject* mover = Object("Mover", {-5, 0});
    // The final 0 switches gravity off for the body, so the mover is only where MoveTo puts it.
    AddBody(mover, c.moverBody, 0);
    CircleCollider* moverCircle = Circle(mover, 0.5f, c.moverIsTrigger);
    auto* moverLog = mover->Add<Recorder>();

    // The zone's box covers -1 to 1 on both axes. The mover starts outside, goes in at (0,0),
    // shifts inside to (0.2,0), goes out to (-5,0), shifts outside to (-5,1) and comes back in at
    // (0.5,0.5). The two shifts must add no event, which leaves enter, leave, enter.
    for (Vec2 p : {Vec2{-5, 0}, Vec2{0, 0}, Vec2{0.2f, 0}, Vec2{-5, 0}, Vec2{-5, 1}, Vec2{0.5f, 0.5f}}) {
        MoveTo(mover, p);
        Frames(2);
    }
    EXPECT_EQ(zoneLog->log, (Strings{"enter Mover", "leave Mover", "enter Mover"}));
    EXPECT_EQ(moverLog->log, (Strings{"enter Zone", "leave Zone", "enter Zone"}));
    // An event hands over the other side's collider, not the receiver's own, and this holds for
    // leaving as well as entering.
    for (Collider* other : zoneLog->others) EXPECT_EQ(other, moverCircle);
    for (Collider* other : moverLog->others) EXPECT_EQ(other, zoneBox);
}

// Three of the six cases have no dynamic side at all, so trigger events may not depend on a
// dynamic body being present. The names become part of the test names, where googletest takes only
// letters, digits and underscores and wants each one unique.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsTriggerPairs,
    testing::Values(
        TriggerCase{"DynamicBodyIntoLoneTrigger", BodyType::Dynamic, false, false, BodyType::Static},
        TriggerCase{"DynamicTriggerOverLoneSolid", BodyType::Dynamic, true, false, BodyType::Static},
        TriggerCase{"KinematicBodyIntoLoneTrigger", BodyType::Kinematic, false, false, BodyType::Static},
        TriggerCase{"KinematicTriggerOverLoneSolid", BodyType::Kinematic, true, false, BodyType::Static},
        TriggerCase{"KinematicTriggerOverKinematic", BodyType::Kinematic, true, true, BodyType::Kinematic},
        TriggerCase{"DynamicIntoDynamicTrigger", BodyType::Dynamic, false, true, BodyType::Dynamic}),
    [](const auto& info) { return std::string(info.param.name); });

using PhysicsEvents = PhysicsWorldTest;

// The knife's circle of radius 0.2 meets the block, which spans -0.5 to 0.5, when its centre
// reaches x = -0.7 and is clear again beyond 0.7. Both bodies are dynamic, so a solid contact
// would have slowed one and pushed the other.
TEST_F(PhysicsEvents, SensorPassesThroughABodyAndBothHearIt) {
    SceneObject* block = Object("Block", {0, 0});
    Body* blockBody = AddBody(block, BodyType::Dynamic, 0);
    Box(block, {1, 1});
    auto* blockLog = block->Add<Recorder>();
    SceneObject* knife = Object("Knife", {-3, 0});
    Body* knifeBody = AddBody(knife, BodyType::Dynamic, 0);
    Circle(knife, 0.2f, true);
    auto* knifeLog = knife->Add<Recorder>();
    knifeBody->SetVelocity({10, 0});
    Frames(60);
    EXPECT_EQ(blockLog->log, (Strings{"enter Knife", "leave Knife"}));
    EXPECT_EQ(knifeLog->log, (Strings{"enter Block", "leave Block"}));
    // Compared exactly, without tolerance: a trigger overlap must not exchange even a tiny
    // impulse.
    EXPECT_EQ(knifeBody->Velocity(), (Vec2{10, 0}));
    EXPECT_EQ(blockBody->Velocity(), (Vec2{0, 0}));
    EXPECT_EQ(block->Position2D(), (Vec2{0, 0}));
}

// The ball lands and then rests for the remaining frames. A lasting contact must not be reported
// again, so each log holds a single hit.
TEST_F(PhysicsEvents, SolidContactReportsOneHitToEachSide) {
    SceneObject* ground = Ground();
    auto* groundLog = ground->Add<Recorder>();
    SceneObject* ball = Object("Ball", {0, 3});
    AddBody(ball);
    Circle(ball, 0.5f);
    auto* ballLog = ball->Add<Recorder>();
    Frames(100);
    // These two stop the test on failure, since hits[0] below would be out of range if no hit had
    // been recorded.
    ASSERT_EQ(ballLog->log, (Strings{"hit Ground"}));
    ASSERT_EQ(groundLog->log, (Strings{"hit Ball"}));
    const Contact& b = ballLog->hits[0];
    const Contact& g = groundLog->hits[0];
    // Each side gets the contact from its own point of view: collider is the receiver's,
    // otherCollider the opposite one, and the normal and relative velocity flip sign between the
    // two.
    EXPECT_EQ(b.collider, ball->Get<Collider>());
    EXPECT_EQ(b.otherCollider, ground->Get<Collider>());
    EXPECT_NEAR(b.normal.y, 1.f, 1e-4f);  // from the ground towards the ball
    EXPECT_NEAR(g.normal.y, -1.f, 1e-4f);
    // The ground is 1 high and centred on y = 0, so its top, and with it the contact point, lies
    // at 0.5.
    EXPECT_NEAR(b.point.y, 0.5f, 0.05f);
    EXPECT_GT(b.relativeVelocity.y, 5.f);  // the ground comes up at the falling ball
    EXPECT_EQ(g.relativeVelocity, -b.relativeVelocity);
}

// Being disabled does not cut a behaviour off from physics events, but having its object inactive
// does. The zone's recorder is switched off before the first frame, so everything in its log was
// heard while disabled.
TEST_F(PhysicsEvents, SwitchedOffBehavioursHearButInactiveObjectsDoNot) {
    SceneObject* zone = Object("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    auto* off = zone->Add<Recorder>();
    off->SetEnabled(false);
    SceneObject* mover = Object("Mover", {-5, 0});
    AddBody(mover, BodyType::Dynamic, 0);
    Circle(mover, 0.5f);
    auto* moverLog = mover->Add<Recorder>();
    MoveTo(mover, {0, 0});
    Frames(1);
    EXPECT_EQ(off->log, (Strings{"enter Mover"}));

    // The mover vanishes: the zone hears it leave, the mover's own behaviours nothing.
    mover->SetActive(false);
    Frames(1);
    EXPECT_EQ(off->log, (Strings{"enter Mover", "leave Mover"}));
    // The mover's log still ends with its enter. Its object was already inactive when the leave
    // was delivered, so it was not told.
    EXPECT_EQ(moverLog->log, (Strings{"enter Zone"}));
}

// The hero stays at the centre of the box throughout, so the leave and the second enter can only
// come from switching the collider.
TEST_F(PhysicsEvents, DisablingAColliderLeavesAndEnablingEntersAgain) {
    SceneObject* box = Object("VanishingBox", {0, 0});
    BoxCollider* trigger = Box(box, {2, 2}, true);
    auto* boxLog = box->Add<Recorder>();
    SceneObject* hero = Object("Hero", {0, 0});
    AddBody(hero, BodyType::Dynamic, 0);
    Circle(hero, 0.5f);
    Frames(2);
    trigger->SetEnabled(false);
    Frames(2);
    // The point lies inside the 2x2 box but about 1.27 from the centre, well outside the hero's
    // circle of radius 0.5. A null result therefore means the disabled trigger no longer answers
    // queries either.
    EXPECT_EQ(physics->OverlapPoint({0.9f, 0.9f}), nullptr);
    trigger->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(boxLog->log, (Strings{"enter Hero", "leave Hero", "enter Hero"}));
}

// The hero falls into the pit and is switched off by the pit's own handler, before the same enter
// has been delivered to the hero. The pit must still hear a matching leave, and the pair must be
// forgotten so that a revived hero can enter again.
TEST_F(PhysicsEvents, KillAreaDeactivatingTheEntrantMidDispatch) {
    SceneObject* pit = Object("Pit", {0, -5});
    Box(pit, {20, 1}, true);
    auto* pitLog = pit->Add<Recorder>();
    pitLog->onEnter = [](Collider& other) { other.Object()->SetActive(false); };
    SceneObject* hero = Object("Hero", {0, 0});
    AddBody(hero);
    Circle(hero, 0.5f);
    auto* heroLog = hero->Add<Recorder>();
    Frames(80);
    EXPECT_FALSE(hero->ActiveSelf());
    EXPECT_EQ(pitLog->log, (Strings{"enter Hero", "leave Hero"}));
    EXPECT_TRUE(heroLog->log.empty());  // the trigger's side hears first; the hero was gone by its turn
    // Revived above the pit, it falls in again.
    MoveTo(hero, {0, 0});
    hero->SetActive(true);
    Frames(80);
    // The count runs on from the first fall, so 2 means exactly one further enter after the
    // revival.
    EXPECT_EQ(pitLog->enters, 2);
}

// Destroying an object differs from deactivating it: the partner that stays behind hears no leave.
// Both directions are tried, first the entrants going while the zone stays, then the zone going
// while an entrant stays.
TEST_F(PhysicsEvents, DestroyedObjectsMidOverlapAreDroppedSafely) {
    SceneObject* zone = Object("Zone", {0, 0});
    Box(zone, {4, 4}, true);
    auto* zoneLog = zone->Add<Recorder>();
    SceneObject* a = Object("A", {0, 0});
    AddBody(a, BodyType::Dynamic, 0);
    Circle(a, 0.5f);
    SceneObject* b = Object("B", {1, 0});
    AddBody(b, BodyType::Kinematic);
    Circle(b, 0.5f, true);
    Frames(2);
    // One enter each for A and B. B is itself a trigger on a kinematic body, so two overlapping
    // triggers report each other too.
    ASSERT_EQ(zoneLog->enters, 2);
    world.Destroy(a);
    world.Destroy(b);
    Frames(3);
    EXPECT_EQ(zoneLog->leaves, 0);  // the leavers are gone before delivery
    // The zone itself goes while something is inside.
    SceneObject* c = Object("C", {0, 0});
    AddBody(c, BodyType::Dynamic, 0);
    Circle(c, 0.5f);
    auto* cLog = c->Add<Recorder>();
    Frames(2);
    // The count goes from 2 to 3, so the destroyed pairs left nothing behind that blocks or
    // doubles a new enter.
    EXPECT_EQ(zoneLog->enters, 3);
    world.Destroy(zone);
    Frames(3);
    // Only the survivor's log is read here, because the zone's recorder went away with its object.
    EXPECT_EQ(cLog->log, (Strings{"enter Zone"}));
}

// The sword has no body of its own, so its collider belongs to the hero's body, and an event on it
// goes to the sword's object and to the hero's. The enemy hears it once.
TEST_F(PhysicsEvents, ChildTriggerAlsoTellsTheBodysObject) {
    SceneObject* hero = Object("Hero", {0, 3});
    AddBody(hero, BodyType::Dynamic, 0);
    Circle(hero, 0.5f);
    auto* heroLog = hero->Add<Recorder>();
    // The position is relative to the hero: the sword starts at (1,3) and comes to (1,0), onto the
    // enemy, when the hero moves to the origin. The hero's own circle then reaches x = 0.5 while
    // the enemy begins at 0.75, so only the blade touches it.
    SceneObject* sword = Object("Sword", {1, 0}, 0, hero);
    CircleCollider* blade = Circle(sword, 0.3f, true);
    auto* swordLog = sword->Add<Recorder>();
    SceneObject* enemy = Object("Enemy", {1, 0});
    Box(enemy, {0.5f, 0.5f});
    auto* enemyLog = enemy->Add<Recorder>();
    Frames(1);
    ASSERT_EQ(blade->AttachedBody(), hero->Get<Body>());
    MoveTo(hero, {0, 0});
    Frames(1);
    EXPECT_EQ(swordLog->log, (Strings{"enter Enemy"}));
    EXPECT_EQ(heroLog->log, (Strings{"enter Enemy"}));
    ASSERT_EQ(enemyLog->others.size(), 1u);
    // The enemy is handed the collider that really overlapped, not one of the hero's.
    EXPECT_EQ(enemyLog->others[0], blade);
}

// Changes the body type and switches a collider off from within the enter event that the same
// collider caused. The pair must neither enter twice nor lose its leave.
TEST_F(PhysicsEvents, StoneTurnedKinematicOnTheGroundEntersOnce) {
    SceneObject* ground = Ground();
    ground->tag = "Ground";
    SceneObject* stone = Object("Stone", {0, 4});
    Body* body = AddBody(stone);
    // Added before the solid circle because the handler's Get<Collider>() must find this one. With
    // the ground's top at 0.5 it touches at y = 1.1, the solid part only at 0.8.
    Circle(stone, 0.6f, true);  // meets the ground a step before the solid part
    Circle(stone, 0.3f);
    auto* stoneLog = stone->Add<Recorder>();
    stoneLog->onEnter = [&](Collider& other) {
        if (!other.CompareTag("Ground")) return;
        body->SetBodyType(BodyType::Kinematic);
        stone->Get<Collider>()->SetEnabled(false);
    };
    Frames(100);
    EXPECT_EQ(stoneLog->log, (Strings{"enter Ground", "leave Ground"}));  // its trigger was switched off
    EXPECT_EQ(body->Velocity(), (Vec2{0, 0}));
    // Turned kinematic, the stone stops falling and hangs where the trigger met the ground.
    EXPECT_GT(stone->Position2D().y, 0.5f);

    // Without switching the trigger off, it stays entered.
    SceneObject* other = Object("Other", {5, 4});
    Body* otherBody = AddBody(other);
    Circle(other, 0.4f, true);
    auto* otherLog = other->Add<Recorder>();
    otherLog->onEnter = [&](Collider&) { otherBody->SetBodyType(BodyType::Kinematic); };
    Frames(100);
    EXPECT_EQ(otherLog->log, (Strings{"enter Ground"}));
    otherBody->SetBodyType(BodyType::Dynamic);
    // Kept short: the object has no solid collider, so once dynamic again it starts to sink
    // through the ground and would in time leave it.
    Frames(3);
    EXPECT_EQ(otherLog->log, (Strings{"enter Ground"}));
}

// Layers 8 and 9 are set not to meet. The ghost on 8 must fall through both the trigger and the
// solid ground on 9 without either hearing of it.
TEST_F(PhysicsEvents, LayerMatrixStopsCollisionsAndTriggers) {
    auto& project = engine::Project::Get();
    // Each layer has a mask with one bit per other layer. Both directions are cleared so that the
    // two masks agree about the pair.
    project.collisionMasks[8] &= ~(1u << 9);
    project.collisionMasks[9] &= ~(1u << 8);
    SceneObject* ground = Ground({0, 0}, {20, 1}, 9);
    auto* groundLog = ground->Add<Recorder>();
    SceneObject* zone = Object("Zone", {0, 3}, 9);
    Box(zone, {2, 2}, true);
    auto* zoneLog = zone->Add<Recorder>();
    SceneObject* ghost = Object("Ghost", {0, 5}, 8);
    AddBody(ghost);
    Circle(ghost, 0.5f);
    Frames(80);
    EXPECT_LT(ghost->Position2D().y, -2.f);
    EXPECT_TRUE(groundLog->log.empty());
    EXPECT_TRUE(zoneLog->log.empty());

    // Put on a layer that collides, it lands.
    ghost->SetLayer(0);
    MoveTo(ghost, {0, 1.2f});
    // Clears the speed gained in the long fall, so the ghost drops the last 0.2 gently and settles
    // at 0.5 + 0.5 = 1.
    ghost->Get<Body>()->SetVelocity({0, 0});
    Frames(80);
    EXPECT_NEAR(ghost->Position2D().y, 1.f, 0.02f);
    EXPECT_EQ(groundLog->log, (Strings{"hit Ghost"}));
}

TEST_F(PhysicsEvents, IgnoredPairPassesThrough) {
    SceneObject* ground = Ground();
    SceneObject* ball = Object("Ball", {0, 3});
    AddBody(ball);
    CircleCollider* circle = Circle(ball, 0.5f);
    Frames(1);
    physics->IgnoreCollision(*circle, *ground->Get<Collider>());
    Frames(80);
    EXPECT_LT(ball->Position2D().y, -2.f);
    // Asked with the colliders in the opposite order to the call above, as the ignored pair has no
    // first or second.
    EXPECT_TRUE(physics->IsIgnoringCollision(*ground->Get<Collider>(), *circle));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// A kinematic trigger at rest is not looked up again while nothing around it
// changes; each change around it must still be heard, once.
class KinematicTriggerAtRest;
// The two steps take the fixture itself, which is why it is declared ahead of this struct.
struct AroundCase {
    const char* name;
    // Brings something onto the resting trigger, then takes it away again.
    std::function<void(KinematicTriggerAtRest&, SceneObject*zone)> bring, takeAway;
};

// Names these members in its public part because the case lambdas are not members and call them
// through a reference to the fixture.
class KinematicTriggerAtRest : public PhysicsWorldTest, public testing::WithParamInterface<AroundCase> {
public:
    using PhysicsWorldTest::AddBody;
    using PhysicsWorldTest::Box;
    using PhysicsWorldTest::Frames;
    using PhysicsWorldTest::world;
};

TEST_P(KinematicTriggerAtRest, HearsWhatComesAndGoesAroundIt) {
    // Layers 0 and 3 are set not to meet; the case that moves the zone to layer 3 relies on it.
    engine::Project::Get().collisionMasks[3] &= ~1u;
    engine::Project::Get().collisionMasks[0] &= ~(1u << 3);
    SceneObject* sensor = Object("Sensor", {0, 0});
    AddBody(sensor, BodyType::Kinematic, 0);
    Circle(sensor, 1, true);
    auto* log = sensor->Add<Recorder>();
    SceneObject* far = Object("Far", {30, 0});
    AddBody(far, BodyType::Kinematic, 0);
    Circle(far, 1, true);
    // Lets the sensor come to rest before the zone exists, so whatever it hears later has to get
    // past its resting state.
    Frames(5);
    SceneObject* zone = Object("Zone", {-6, 0});
    GetParam().bring(*this, zone);
    Frames(30);
    // Something moving elsewhere leaves it be.
    for (int i = 0; i < 10; ++i) {
        // Another kinematic trigger wanders 30 units away, far out of reach. It must neither add
        // an event nor make the sensor report the zone again.
        MoveTo(far, {30, float(i)});
        Frames(3);
    }
    GetParam().takeAway(*this, zone);
    Frames(30);
    EXPECT_EQ(log->log, (Strings{"enter Zone", "leave Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Around, KinematicTriggerAtRest,
    testing::Values(AroundCase{"LoneColliderMovedOntoItAndAway",
                               [](KinematicTriggerAtRest& t, SceneObject* z) {
                                   // The box is first made at x = -6 and left there for 5 frames,
                                   // so the enter has to come from moving an existing collider. At
                                   // x = 0.5 it covers 0 to 1, inside the sensor's radius of 1.
                                   t.Box(z, {1, 1});
                                   t.Frames(5);
                                   z->SetLocalPosition({0.5f, 0, 0});
                               },
                               [](KinematicTriggerAtRest&, SceneObject* z) {
                                   z->SetLocalPosition({-6, 0, 0});
                               }},
                    AroundCase{"LoneColliderMadeOnItAndSwitchedOff",
                               [](KinematicTriggerAtRest& t, SceneObject* z) {
                                   // Placed before the box is added, so here the collider's
                                   // creation is the change to be noticed, not a movement.
                                   z->SetLocalPosition({0.5f, 0, 0});
                                   t.Box(z, {1, 1});
                               },
                               [](KinematicTriggerAtRest&, SceneObject* z) {
                                   z->Get<BoxCollider>()->SetEnabled(false);
                               }},
                    AroundCase{"StaticBodyTeleportedOntoItAndAway",
                               [](KinematicTriggerAtRest& t, SceneObject* z) {
                                   t.AddBody(z, BodyType::Static, 0);
                                   t.Box(z, {1, 1});
                                   t.Frames(5);
                                   z->SetLocalPosition({0.5f, 0, 0});
                               },
                               [](KinematicTriggerAtRest&, SceneObject* z) {
                                   z->SetLocalPosition({-6, 0, 0});
                               }},
                    AroundCase{"KinematicMovingOntoItAndAway",
                               [](KinematicTriggerAtRest& t, SceneObject* z) {
                                   t.AddBody(z, BodyType::Kinematic, 0);
                                   t.Box(z, {1, 1});
                                   t.Frames(5);
                                   // With no velocity on the body, the changed position alone has
                                   // to make it count as moved.
                                   z->Get<Body>()->velocity = {0, 0};
                                   z->SetLocalPosition({0.5f, 0, 0});
                               },
                               [](KinematicTriggerAtRest&, SceneObject* z) {
                                   z->SetLocalPosition({-6, 0, 0});
                               }},
                    AroundCase{"KinematicSwitchedOnOverItAndOff",
                               [](KinematicTriggerAtRest& t, SceneObject* z) {
                                   z->SetLocalPosition({0.5f, 0, 0});
                                   t.AddBody(z, BodyType::Kinematic, 0);
                                   t.Box(z, {1, 1});
                               },
                               [](KinematicTriggerAtRest&, SceneObject* z) { z->SetActive(false); }},
                    AroundCase{"OnItThenOnALayerItIgnores",
                               [](KinematicTriggerAtRest& t, SceneObject* z) {
                                   z->SetLocalPosition({0.5f, 0, 0});
                                   t.Box(z, {1, 1});
                               },
                               [](KinematicTriggerAtRest&, SceneObject* z) { z->SetLayer(3); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
