#pragma once
#include "engine/scene/Component.h"

namespace game {

// Sends a pooled object back to the "Bullet" pool a set time after each spawn.
class DespawnObject : public engine::Behaviour {
public:
    float timeDelay = 0;

    void OnSpawned() override;
};

}  // namespace game
