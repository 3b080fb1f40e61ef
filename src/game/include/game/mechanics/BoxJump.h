#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/sched/Sequence.h"

namespace engine {
class Animator;
}

namespace game {

// A box that blinks 0.1 s after the hero touches it, stops being solid 1 s
// later and is solid again, highlighted, 1 s after that. Every touch runs
// its own timeline.
class BoxJump : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    engine::SoundName vanishSound;

    engine::Sequence HitPlayer(float timeDelay);
    engine::Sequence EnableCollider(bool active, float timeDelay);

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
