#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "kit/items/HitBlock.h"

namespace game {

// A box that breaks after its allowed hits: struck from below by a
// character, or touched by any projectile. Breaking leaves an effect, a
// sound and a coin or a sword (even odds), and removes the box.
class BoxBreak : public kit::HitBlock {
public:
    engine::TemplateRef breakEffect;
    engine::TemplateRef coinItem;
    engine::TemplateRef swordItem;
    engine::SoundName breakBoxFX;
    engine::SpriteName crackedSprite;  // shown once a hit has landed; empty keeps the sprite

    bool Broken() const { return broken_; }

    // When created: onto the level's plane (z = 0).
    void OnCreate() override;
    // Before the first frame: every allowed hit left; no animator set-up.
    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;
    // No per-frame animation.
    void OnFrame() override {}

private:
    bool CountsAsHit(engine::SceneObject& other);
    void Break();
    bool broken_ = false;
    // The last projectile counted, in the life it was counted in: one knife
    // touching both the box and its hit zone is one hit.
    engine::Ref<engine::SceneObject> lastProjectile_;
    uint32_t lastProjectileLife_ = 0;
};

}  // namespace game
