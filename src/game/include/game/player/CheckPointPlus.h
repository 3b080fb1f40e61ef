#pragma once
#include "engine/data/Reflect.h"
#include "kit/singleton/Singleton.h"

namespace game {

// Beside the kit's checkpoint: its sound and effect the first time the hero
// reaches it, and the effect at the current checkpoint on a revive.
class CheckPointPlus : public kit::Singleton<CheckPointPlus> {
public:
    static constexpr engine::Vec3 kReviveEffectOffset{-0.5f, -1.7f, 0};

    engine::TemplateRef effectHit;
    engine::TemplateRef effectRevive;
    engine::SoundName checkpointFX;

    void EnableEffectRevive();

    void OnTriggerEntered(engine::Collider& other) override;
};

}  // namespace game
