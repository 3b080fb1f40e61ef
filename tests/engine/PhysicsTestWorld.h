/*
 * Gives each test a fresh world with a physics module, plus short helpers that assemble objects,
 * colliders and bodies without a scene file. A test creates an object, adds a collider and perhaps
 * a body, steps the world with Frames and then looks at what a Recorder has logged. Gravity lives
 * in the process-wide Project, so the fixture changes it for the length of one test and writes the
 * saved settings back at the end.
 */
#pragma once
// A world with physics and helpers to build bodies and colliders in code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using engine::Body;
using engine::BodyType;
using engine::BoxCollider;
using engine::CircleCollider;
using engine::Collider;
using engine::Contact;
using engine::PhysicsWorld;
using engine::SceneObject;
using engine::Vec2;

// Writes down every physics event its object hears.
struct Recorder : engine::Behaviour {
    // Enter, leave and hit events share this one list, so a test can check their order across
    // kinds.
    std::vector<std::string> log;
    std::vector<Collider*> others;
    std::vector<Contact> hits;
    int enters = 0, leaves = 0;
    std::function<void(Collider&)> onEnter;

    void OnTriggerEntered(Collider& other) override {
        ++enters;
        log.push_back("enter " + other.Object()->name);
        others.push_back(&other);
        // Runs last, so the callback already finds this event in the log, the counter and others.
        if (onEnter) onEnter(other);
    }
    void OnTriggerLeft(Collider& other) override {
        ++leaves;
        log.push_back("leave " + other.Object()->name);
        others.push_back(&other);
    }
    void OnBodyHit(const Contact& c) override {
        log.push_back("hit " + c.other->name);
        hits.push_back(c);
    }
};

class PhysicsWorldTest : public testing::Test {
protected:
    // The copy must be taken before gravity is overwritten below, since the destructor restores
    // from it.
    PhysicsWorldTest() : saved_(engine::Project::Get()) {
        engine::Project::Get().gravity = {0, -10};
        physics = world.AddModule(std::make_unique<engine::PhysicsWorld>());
    }
    ~PhysicsWorldTest() override { engine::Project::Get() = saved_; }

    void Frames(int n, float dt = 0.02f) {
        // With the default step, Frames(50) advances the world by 50 * 0.02 = 1 second.
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    SceneObject* Object(const std::string& name, Vec2 pos, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject(name, parent);
        o->localPosition = {pos.x, pos.y, 0};
        o->layer = layer;
        return o;
    }
    // A collider standing alone (static unless given a body).
    BoxCollider* Box(SceneObject* o, Vec2 size, bool trigger = false) {
        auto* c = o->Add<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    CircleCollider* Circle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->Add<CircleCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Body* AddBody(SceneObject* o, BodyType type = BodyType::Dynamic, float gravityScale = 1, float mass = 1) {
        auto* b = o->Add<Body>();
        b->bodyType = type;
        b->gravityScale = gravityScale;
        b->mass = mass;
        return b;
    }
    // Gets a collider but no body, which keeps it static.
    SceneObject* Ground(Vec2 pos = {0, 0}, Vec2 size = {20, 1}, int layer = 0) {
        SceneObject* g = Object("Ground", pos, layer);
        Box(g, size);
        return g;
    }
    void MoveTo(SceneObject* o, Vec2 p) { o->SetLocalPosition({p.x, p.y, 0}); }

    engine::Project saved_;
    engine::World world;
    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace physics_test
