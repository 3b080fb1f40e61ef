// Sprites drawn between the places of the last two physics steps: frames at
// 60 Hz over steps at 50 Hz.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MotionSmoothing.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteView.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr float kFrame = 1.f / 60;
constexpr float kSpeed = 6;

// Moves its object straight through the position in each physics step, as
// the hero's direction buttons do.
struct StepMover : engine::Behaviour {
    void OnPhysicsStep() override {
        engine::Vec3 p = Object()->Position();
        Object()->SetPosition({p.x + kSpeed * GetWorld().GetTime().fixedDeltaTime, p.y, p.z});
    }
};

class SmoothMotionTest : public testing::Test {
protected:
    SmoothMotionTest() : saved_(engine::Project::Get()) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::Project::Get().gravity = {0, 0};
        world.AddModule(std::make_unique<engine::PhysicsWorld>());
        engine::RendererOptions options;
        options.width = 320, options.height = 180;
        options.smoothOffscreen = true;
        std::string error;
        auto r = engine::Renderer::Create(world, options, error);
        EXPECT_TRUE(r) << error;
        if (r) world.AddModule(std::move(r));
    }
    ~SmoothMotionTest() override { engine::Project::Get() = saved_; }

    SceneObject* Sprite(const std::string& name) {
        SceneObject* o = world.CreateObject(name);
        auto* v = o->Add<engine::SpriteView>();
        v->size = {1, 1};
        view = v;
        return o;
    }
    float DrawnX() { return engine::MotionSmoothing::DrawnAt(*view, StepShare()).x; }
    float StepShare() { return engine::MotionSmoothing::StepShare(world.GetTime()); }

    engine::Project saved_;
    engine::World world;
    engine::SpriteView* view = nullptr;
};

// Moved by its body's velocity or written into the position by a step, the
// hero covers the same distance in every drawn frame, also in the frames
// that run no physics step.
TEST_F(SmoothMotionTest, ConstantSpeedDrawsTheSameDistanceEveryFrame) {
    for (bool byBody : {true, false}) {
        SCOPED_TRACE(byBody ? "velocity" : "position written in the step");
        SceneObject* o = Sprite(byBody ? "Runner" : "Walker");
        if (byBody) {
            auto* body = o->Add<engine::Body>();
            body->gravityScale = 0;
            o->Add<engine::BoxCollider>()->size = {0.5f, 0.5f};
            world.Frame(kFrame);
            body->SetVelocity({kSpeed, 0});
        } else {
            o->Add<StepMover>();
        }
        for (int i = 0; i < 6; ++i) world.Frame(kFrame);  // under way
        float last = DrawnX();
        int stilledFrames = 0;
        for (int i = 0; i < 60; ++i) {
            uint64_t steps = world.GetTime().physicsSteps;
            world.Frame(kFrame);
            if (world.GetTime().physicsSteps == steps) ++stilledFrames;
            float now = DrawnX();
            EXPECT_NEAR(now - last, kSpeed * kFrame, 1e-3f) << "frame " << i;
            last = now;
        }
        EXPECT_GT(stilledFrames, 5);  // the frames a plain drawing would show standing still
        world.Destroy(o);
        world.Frame(kFrame);
    }
}

TEST_F(SmoothMotionTest, DrawingLeavesThePlacesAlone) {
    SceneObject* o = Sprite("Walker");
    o->Add<StepMover>();
    for (int i = 0; i < 7; ++i) world.Frame(kFrame);
    // Seven frames of 1/60 s run five steps of 1/50 s.
    EXPECT_NEAR(o->Position().x, 5 * kSpeed * 0.02f, 1e-4f);
    EXPECT_LT(DrawnX(), o->Position().x);
}

TEST_F(SmoothMotionTest, ATeleportIsDrawnAtOnce) {
    SceneObject* o = Sprite("Walker");
    o->Add<StepMover>();
    for (int i = 0; i < 5; ++i) world.Frame(kFrame);
    struct Jumper : engine::Behaviour {
        void OnPhysicsStep() override {
            if (!done) Object()->SetPosition({100, 0, 0});
            done = true;
        }
        bool done = false;
    };
    o->Add<Jumper>();
    uint64_t steps = world.GetTime().physicsSteps;
    while (world.GetTime().physicsSteps == steps) world.Frame(kFrame);
    EXPECT_NEAR(DrawnX(), o->Position().x, 1e-4f);
}

}  // namespace
