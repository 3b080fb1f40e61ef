#pragma once
// The hero's level world with builders for the level mechanics, and a clock
// that runs frames up to a moment so timelines can be read at exact times.
#include <nlohmann/json.hpp>
#include <string>

#include "PlayerTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/pool/ObjectPool.h"

namespace playertest {

class MechanicsWorld : public PlayerWorld {
protected:
    MechanicsWorld() {
        engine::AnimatorController::Add("MechanicsTest", nlohmann::json::parse(R"({
            "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Blink", "type": "trigger"},
                           {"name": "Highlight", "type": "trigger"}],
            "states": [{"name": "Idle", "frames": ["a"]}, {"name": "Open", "frames": ["b"]},
                       {"name": "Blink", "frames": ["c"]}, {"name": "Highlight", "frames": ["d"]}],
            "transitions": [
              {"from": "Any", "to": "Open", "conditions": [{"param": "Open"}], "toSelf": true},
              {"from": "Any", "to": "Blink", "conditions": [{"param": "Blink"}], "toSelf": true},
              {"from": "Any", "to": "Highlight", "conditions": [{"param": "Highlight"}], "toSelf": true}]})"));
    }

    // Runs 1/50 s frames until the game clock reaches `t` seconds after Mark().
    void RunTo(double t) {
        while (world.GetTime().gameTime - mark_ < t - 1e-6) world.Frame(kStep);
    }
    void Mark() { mark_ = world.GetTime().gameTime; }

    // Holds the right button, as MoveUI does every frame.
    void WalkRight(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
            controler->UpdateMovementHandlerUI(1);
            world.Frame(kStep);
        }
    }
    SceneObject* WithAnimator(SceneObject* o) {
        o->Add<engine::Animator>()->controller = "MechanicsTest";
        return o;
    }
    static std::string State(SceneObject* o) {
        auto* a = o->Get<engine::Animator>();
        return a ? a->CurrentState() : std::string();
    }
    // A collider of another object, as the trigger handlers receive it.
    engine::Collider* Toucher(const std::string& tag, const std::string& name = "Toucher") {
        SceneObject* o = Object(name, {100, 100});
        o->tag = tag;
        return o->Add<engine::BoxCollider>();
    }
    engine::Contact HitBy(SceneObject* other) {
        engine::Contact c;
        c.other = other;
        c.otherCollider = other->Get<engine::Collider>();
        return c;
    }

    double mark_ = 0;
};

}  // namespace playertest
