/*
 * Provides the fixture and object builders for tests that need a running kit world. The
 * constructor saves the shared project settings, sets known layers, gravity and collision masks,
 * and adds the physics and audio modules; the destructor restores the settings. Builders place
 * objects in the world, with Hero and Enemy both built on MakeCharacter. Nothing moves until a
 * test calls Frames or Seconds.
 */
#pragma once
// A world with physics and silent audio, and builders for the kit's usual
// objects: ground, a player or enemy character, checkpoints.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/character/Character.h"
#include "kit/character/CharacterController.h"
#include "kit/character/WalkAbility.h"
#include "kit/health/ContactDamage.h"
#include "kit/health/Health.h"

namespace kittest {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// These numbers serve as indices into the project's layer names and as bit positions in masks, so
// player layer 9 is mask bit 1 << 9. Templates written as JSON in tests repeat them as plain
// numbers.
constexpr int kGroundLayer = 8;
constexpr int kPlayerLayer = 9;
constexpr int kEnemyLayer = 10;

class KitWorld : public testing::Test {
protected:
    // The project is one shared object, so it is copied before being changed. Without the copy,
    // edits by one test, such as its own build list, would leak into the next.
    KitWorld() : saved_(engine::Project::Get()) {
        engine::Project& p = engine::Project::Get();
        p.gravity = {0, -10};
        p.layers[kGroundLayer] = "Ground";
        p.layers[kPlayerLayer] = "Player";
        p.layers[kEnemyLayer] = "Enemies";
        // Sets all 32 bits in each mask, so no pair of layers is kept from colliding.
        p.collisionMasks.fill(0xffffffffu);
        engine::Log::SetQuiet(true);
        // The world owns the module; the returned pointer is just for access and ends with the
        // world.
        physics = world.AddModule(std::make_unique<engine::PhysicsWorld>());
        audio = world.AddModule(std::make_unique<engine::AudioPlayer>());
    }
    ~KitWorld() override {
        engine::Log::SetQuiet(false);
        engine::Project::Get() = saved_;
    }

    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Rounds to the nearest whole frame. Adding 0.5 keeps a quotient just under a whole number,
    // such as 29.99 for 0.6 / 0.02, from losing a frame.
    void Seconds(float s, float dt = 0.02f) { Frames(static_cast<int>(s / dt + 0.5f), dt); }

    SceneObject* Object(const std::string& name, Vec2 pos, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->localPosition = {pos.x, pos.y, 0};
        o->layer = layer;
        return o;
    }
    // By default the top face lies at y = -0.5 + 1 / 2 = 0, and the ground reaches from x = -100
    // to 100.
    SceneObject* Ground(Vec2 pos = {0, -0.5f}, Vec2 size = {200, 1}) {
        SceneObject* g = Object("Ground", pos, kGroundLayer);
        g->tag = "Ground";
        g->Add<engine::BoxCollider>()->size = size;
        return g;
    }
    // A 1 x 1.5 character standing on ground at y = 0 when placed at y = 0.75.
    kit::Character* MakeCharacter(const std::string& name, Vec2 pos, kit::CharacterTypes type, int layer) {
        // Stays detached until its components are added and configured, so they come to life
        // together in ActivateTree.
        SceneObject* o = world.CreateDetached(name);
        o->localPosition = {pos.x, pos.y, 0};
        o->layer = layer;
        auto* body = o->Add<engine::Body>();
        body->gravityScale = 1;
        o->Add<engine::BoxCollider>()->size = {1, 1.5f};
        auto* c = o->Add<kit::Character>();
        c->characterType = type;
        auto* ctrl = o->Add<kit::CharacterController>();
        ctrl->groundLayerMask = 1 << kGroundLayer;
        o->Add<kit::Health>();
        o->Add<kit::WalkAbility>();
        world.ActivateTree(o, nullptr);
        return c;
    }
    kit::Character* Hero(Vec2 pos = {0, 0.75f}) {
        kit::Character* c = MakeCharacter("Player", pos, kit::CharacterTypes::Player, kPlayerLayer);
        c->Object()->tag = "Player";
        return c;
    }
    // A left-facing enemy whose trigger hurts the player layer.
    kit::Character* Enemy(Vec2 pos, int damage = 10) {
        kit::Character* c = MakeCharacter("Enemy", pos, kit::CharacterTypes::AI, kEnemyLayer);
        c->artFacesLeft = true;
        SceneObject* hurt = Object("Hurt", {0, 0}, kEnemyLayer, c->Object());
        auto* box = hurt->Add<engine::BoxCollider>();
        // Wider than the body by 0.1 on each side, so it overlaps a hero even when the two solid
        // bodies stop each other.
        box->size = {1.2f, 1.2f};
        box->isTrigger = true;
        // Trigger events of the child reach the body's object too.
        auto* cd = c->Object()->Add<kit::ContactDamage>();
        // A mask, not a layer number: the player layer 9 has to be shifted into its bit.
        cd->targetLayerMask = 1 << kPlayerLayer;
        cd->damageCaused = damage;
        return c;
    }

    engine::Project saved_;
    engine::World world;
    engine::PhysicsWorld* physics = nullptr;
    engine::AudioPlayer* audio = nullptr;
};

}  // namespace kittest
