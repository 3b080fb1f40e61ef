#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace kit {

// Hurts the health of what it touches on the target layers: on trigger entry,
// on a solid hit, and again while a target stays inside the trigger (each
// time its invulnerability has run out). Other triggers are not hurt, nor the
// object's own tree, nor the one who fired it. Enemies and bullets carry it.
class ContactDamage : public engine::Behaviour {
public:
    int32_t targetLayerMask = 0;
    std::vector<std::string> targetLayers;  // layer names added to the mask
    int damageCaused = 10;
    float invincibilityDuration = 0.5f;
    bool damageWhileInside = true;

    // The mask with the named layers added (fields may change after creation).
    uint32_t EffectiveMask() const;
    // Damages the health on this object (or its nearest parent with one) when it is a target.
    virtual bool TryDamage(engine::SceneObject* target);

    void OnCreate() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerLeft(engine::Collider& other) override;
    void OnBodyHit(const engine::Contact& contact) override;
    void OnPhysicsStep() override;
    void OnDisabled() override { inside_.clear(); }

private:
    bool IsTarget(const engine::SceneObject& target) const;
    uint32_t NamedMask(bool report) const;
    std::vector<engine::Ref<engine::Collider>> inside_;
    mutable std::vector<std::string> namedFor_;
    mutable uint32_t namedMask_ = 0;
};

}  // namespace kit
