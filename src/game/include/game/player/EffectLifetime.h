#pragma once
#include "engine/scene/Component.h"

namespace game {

// How long an effect shows: a pooled one goes back to its pool, a plain copy
// is destroyed, `lifeTime` seconds after it appears.
class EffectLifetime : public engine::Behaviour {
public:
    float lifeTime = 0.5f;

    void OnStart() override;
    void OnSpawned() override;

private:
    void End();
    bool pooled_ = false;
};

}  // namespace game
