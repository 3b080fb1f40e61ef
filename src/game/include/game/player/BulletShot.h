#pragma once
#include <cstdint>

#include "engine/data/Resources.h"
#include "engine/scene/Component.h"

namespace game {

// A pooled bullet: back in the "Bullet" pool 2 seconds after each spawn, or
// one frame after it touches something other than a bound, a bullet or an
// item, leaving a pooled hit effect there.
class BulletShot : public engine::Behaviour {
public:
    engine::TemplateRef explosion;

    static constexpr int kLayer = 13;
    static constexpr float kLifeTime = 2;

    // Returns the bullet to the "Bullet" pool after `time` seconds; 0 or less
    // means at the next frame.
    void DelayDestroy(float time);
    bool ReturnPending() const { return hitFrame_ != kNoHit; }

    // Before the first frame: onto the bullets' layer.
    void OnStart() override;
    // Each spawn: a fresh life.
    void OnSpawned() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    static constexpr uint64_t kNoHit = UINT64_MAX;
    bool Ignores(const engine::SceneObject& other) const;
    void ReturnToPool();
    void ReturnWhenDue();

    uint64_t hitFrame_ = kNoHit;
};

}  // namespace game
