#pragma once
#include "engine/data/Resources.h"
#include "engine/scene/Component.h"

namespace game {

// On a thrown knife: where it meets the ground it leaves an effect half a
// unit ahead of itself, the way it flies.
class SwordHitSomething : public engine::Behaviour {
public:
    engine::TemplateRef effectHit;

    static constexpr float kAhead = 0.5f;

    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
