/*
 * Builds a small playable level in code for tests that derive from PlayerWorld. The constructor
 * puts a fresh project in the global engine::Project and clears the global preferences and the
 * magnet flag; the destructor clears them again and restores the old project, so one test's
 * settings do not reach the next. The builder methods then add objects to the one world and keep
 * pointers to them in the fixture's fields, which the tests read. The hero, checkpoints and
 * dialogs are made detached, configured, and activated last. EventLog listens on the same world
 * and records what the components raise there.
 */
#include "PlayerTestWorld.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteView.h"
#include "game/pickups/MargnetItem.h"
#include "game/player/CharacterDead.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogShop.h"
#include "kit/character/CharacterController.h"
#include "kit/health/Health.h"

namespace playertest {

// One call subscribes to all three event types. The fixture declares its log after the world, so
// it is already listening when the constructor body adds the first module.
EventLog::EventLog(engine::World& world) {
    kit::ListenTo<kit::GameEvent, game::GameItemsEvent, game::GameCustomEvent>(world, this);
}
int EventLog::Count(kit::GameEventType t) const {
    return static_cast<int>(std::count(game.begin(), game.end(), t));
}

// The global project is copied in the initializer list, before the body replaces it; the
// destructor needs that copy.
PlayerWorld::PlayerWorld() : savedProject(engine::Project::Get()) {
    engine::Log::SetQuiet(true);
    engine::Project p;
    for (const char* name : {"Menu", "Loading", "WorldMap"}) p.buildList.push_back({name, "", ""});
    // The three names above take indices 0 to 2, so "Level 0" lands at build index 3 and "Level 2"
    // at 5.
    for (int n = 0; n <= 2; ++n) p.buildList.push_back({"Level " + std::to_string(n), "", ""});
    p.gravity = {0, -10};
    p.layers[kGroundLayer] = "Ground";
    p.layers[kPlayerLayer] = "Player";
    p.layers[kEnemyLayer] = "Enemy";
    p.layers[kCoinLayer] = "Coin";
    p.layers[kTriggerLayer] = "Trigger";
    p.layers[kBulletLayer] = "Bullet";
    // With all bits set, the masks filter out no pair of layers.
    p.collisionMasks.fill(0xffffffffu);
    for (const char* tag : {"Player", "MainCamera", "Item", "Ground", "Bullet"}) p.tags.push_back(tag);
    engine::Project::Get() = p;
    engine::Prefs::Global().DeleteAll();
    game::MargnetItem::isHit = false;
    physics = world.AddModule(std::make_unique<engine::PhysicsWorld>());
    audio = world.AddModule(std::make_unique<engine::AudioPlayer>());
    engine::AnimatorSystem::For(world);
    // Hero names this template in bulletTemplate, so the two names must match. Zero gravity scale
    // keeps a thrown knife level, and the trigger collider detects hits without pushing what it
    // touches.
    engine::Resources::AddTemplate("TestKnife",
                                   {{"name", "Knife"},
                                    {"tag", "Bullet"},
                                    {"layer", kBulletLayer},
                                    {"components",
                                     {{{"type", "Body"}, {"gravityScale", 0}, {"fixedRotation", true}},
                                      {{"type", "CircleCollider"}, {"radius", 0.2}, {"isTrigger", true}},
                                      {{"type", "SpriteView"}, {"sprite", "knife"}},
                                      {{"type", "Projectile"}, {"lifeTime", 2}}}}});
    // Checkpoint uses this template for both of its effects. Tests find the spawned copies by the
    // object name "Effect", not by the template name.
    engine::Resources::AddTemplate("TestEffect", {{"name", "Effect"}});
}

PlayerWorld::~PlayerWorld() {
    engine::Prefs::Global().DeleteAll();
    game::MargnetItem::isHit = false;
    // Members are destroyed after this body has run, so the world is torn down with the original
    // project already back in place.
    engine::Project::Get() = savedProject;
    engine::Log::SetQuiet(false);
}

SceneObject* PlayerWorld::Object(const std::string& name, Vec2 pos, int layer, SceneObject* parent) {
    SceneObject* o = world.CreateObject(name, parent);
    o->localPosition = {pos.x, pos.y, 0};
    o->layer = layer;
    return o;
}

SceneObject* PlayerWorld::Ground(float top, float x, float width) {
    // The box is 1 high and centred on its object, so the centre goes half a unit below the
    // surface: top 0 gives a centre at -0.5 and a box from -1 to 0.
    SceneObject* g = Object("Ground", {x, top - 0.5f}, kGroundLayer);
    g->tag = "Ground";
    g->Add<engine::BoxCollider>()->size = {width, 1};
    return g;
}

// The box is returned still detached. The caller adds its own component and then calls
// ActivateTree, as Checkpoint does.
SceneObject* PlayerWorld::TriggerBox(const std::string& name, Vec2 pos, Vec2 size, int layer) {
    SceneObject* o = world.CreateDetached(name);
    o->localPosition = {pos.x, pos.y, 0};
    o->layer = layer;
    auto* box = o->Add<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

game::PlayerControler* PlayerWorld::Hero(float x, float y) {
    SceneObject* o = world.CreateDetached("Player");
    o->tag = "Player";
    o->layer = kPlayerLayer;
    o->localPosition = {x, y, 0};
    o->Add<engine::SpriteView>()->sprite.name = "hero_idle_0";
    o->Add<engine::Animator>()->controller = "hero";
    auto* body = o->Add<engine::Body>();
    body->fixedRotation = true;
    body->mass = 1;
    auto* box = o->Add<engine::BoxCollider>();
    box->size = {0.7f, 1.44f};
    // The box's bottom is -0.06 - 1.44 / 2 = -0.78 from the centre, which matches kHeroStandY.
    // Change the size or offset and that constant and the GroundCheck position below must follow.
    box->offset = {0, -0.06f};
    box->friction = 0;
    character = o->Add<kit::Character>();
    character->characterType = kit::CharacterTypes::Player;
    o->Add<kit::CharacterController>()->groundLayerMask = 1 << kGroundLayer;
    o->Add<kit::Health>()->initialHealth = 1;
    o->Add<game::CharacterDead>();
    controler = o->Add<game::PlayerControler>();
    controler->SpeedPlayer = 6;
    controler->jump = 500;
    controler->doubleJump = 400;
    // A mask holds one bit per layer, not the layer number: layer 8 becomes 256. The controller
    // above gets the same mask.
    controler->TypeLayer.value = 1u << kGroundLayer;
    controler->ShootRate = 0.5f;
    controler->speedBullet = 10;
    controler->bulletTemplate = engine::TemplateRef{"TestKnife"};
    SceneObject* feet = world.CreateDetached("GroundCheck");
    feet->SetParent(o, false);
    feet->localPosition = {0, -0.78f, 0};
    SceneObject* area = world.CreateDetached("AttackArea");
    area->SetParent(o, false);
    auto* circle = area->Add<engine::CircleCollider>();
    circle->radius = 0.9f;
    circle->isTrigger = true;
    // The attack area starts switched off, so it touches nothing until something enables it.
    circle->enabled = false;
    controler->GroundCheck = feet;
    // Activation comes last, when the fields are set and both children are attached, so no
    // component starts on a half-built hero.
    world.ActivateTree(o, nullptr);
    hero = o;
    return controler;
}

// The shadow is a separate live object, but the dialog itself comes back detached, so
// LevelManagers can add the specific dialog component before activating it.
Dialog PlayerWorld::MakeDialog(const std::string& name) {
    Dialog d;
    SceneObject* shadow = Object(name + "Shadow", {});
    d.object = world.CreateDetached(name);
    SceneObject* root = world.CreateDetached("Root");
    root->SetParent(d.object, false);
    d.manager = d.object->Add<game::DialogManager>();
    d.manager->shadown = shadow;
    d.manager->root = root;
    return d;
}

void PlayerWorld::LevelManagers() {
    levelManager = Object("LevelManager", {})->Add<kit::LevelManager>();
    levelManager->respawnDelay = 0.5f;
    gameManager = Object("GameManager", {})->Add<game::GameManagerCustom>();

    SceneObject* h = world.CreateDetached("HUD");
    pointsText = Object("Points", {}, 0, nullptr)->Add<engine::Text>();
    hud = h->Add<game::HudCustom>();
    hud->pointsText = pointsText;
    world.ActivateTree(h, nullptr);

    camera = world.CreateDetached("Main Camera");
    camera->tag = "MainCamera";
    follow = camera->Add<kit::CameraFollow>();
    world.ActivateTree(camera, nullptr);

    revive = MakeDialog("DialogRevivePlayer");
    priceText = Object("Price", {}, 0, nullptr)->Add<engine::Text>();
    reviveDialog = revive.object->Add<game::DialogRevivePlayer>();
    reviveDialog->textGold = priceText;
    messageText = Object("Message", {}, 0, nullptr)->Add<engine::Text>();
    messageText->text = "Continue from the last checkpoint";
    reviveDialog->textMessage = messageText;
    videoAlpha = Object("ButtonVideo", {}, 0, nullptr)->Add<engine::GroupAlpha>();
    reviveDialog->videoButton = videoAlpha;
    shop = MakeDialog("DialogShop");
    shop.object->Add<game::DialogShop>();
    fail = MakeDialog("DialogFail");
    fail.object->Add<game::DialogFail>();
    // The dialogs are activated only here, after the revive dialog has its price, message and
    // video fields.
    for (Dialog* d : {&revive, &shop, &fail}) world.ActivateTree(d->object, nullptr);
}

SceneObject* PlayerWorld::Checkpoint(Vec2 pos) {
    SceneObject* o = TriggerBox("Checkpoint", pos, {1, 3});
    // The offset is 0.78 - 1.5 = -0.72, so a checkpoint centred at y = 1.5, whose 3-high box then
    // rests on y = 0, respawns the hero at standing height. At another height the hero would not
    // land on the ground line.
    o->Add<kit::Checkpoint>()->spawnOffset = {0, kHeroStandY - 1.5f};
    auto* plus = o->Add<game::CheckPointPlus>();
    plus->effectHit = engine::TemplateRef{"TestEffect"};
    plus->effectRevive = engine::TemplateRef{"TestEffect"};
    plus->checkpointFX.name = "checkpoint";
    world.ActivateTree(o, nullptr);
    return o;
}

// Hero must have been called first, because the hero pointer is null until then.
void PlayerWorld::Place(Vec2 pos) {
    hero->SetPosition({pos.x, pos.y, 0});
    Frames(1);
}

}  // namespace playertest
