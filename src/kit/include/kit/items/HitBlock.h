#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "kit/level/RespawnListener.h"

namespace engine {
class Animator;
}

namespace kit {

// A bonus block: a character striking it from below (its position lower than
// the block's) counts a hit, until the allowed hits are used up. With
// resetOnDeath the hits come back when the player respawns at the
// checkpoint the block is registered with.
class HitBlock : public engine::Behaviour, public RespawnListener {
public:
    int numberOfAllowedHits = 3;
    bool resetOnDeath = false;
    bool hit = false;  // set at each counted hit, cleared by the next animation update
    int numberOfHitsLeft = 0;
    engine::TemplateRef spawnedObject;  // copied at each hit, when set
    engine::Vec2 spawnOffset{0, 1};

    // Before the first frame: hits left = allowed hits, animator found.
    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;
    void OnPlayerRespawn(Checkpoint& checkpoint, Character& player) override;
    // Each frame: the animator's "Hit" and "Off" parameters.
    void OnFrame() override;

protected:
    virtual void Hit();
    virtual void SpawnContent();
    virtual void UpdateAnimator();

    engine::Ref<engine::Animator> animator;
};

}  // namespace kit
