#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

// A stone hanging in the air (gravity scale 0) that, once the hero is less
// than `distance` to its left (or anywhere to its right), puffs dust and
// falls 0.3 s later, then rests on the first "Ground" it meets.
class StoneFall : public engine::Behaviour {
public:
    float distance = 5;
    engine::TemplateRef smokeEffect;
    engine::SoundName fallSound;
    engine::Ref<engine::SceneObject> player;

    // Run only as a repeated call, every second from 1 s after the start.
    void DistancePlayer();
    // Run only as a delayed call.
    void DelayFall();

    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
