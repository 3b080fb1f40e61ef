#pragma once
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace kit {

// Hit points. Damage lowers them and makes the object invulnerable for a
// short while; at 0 the depleted step decides what dies and how.
class Health : public engine::Behaviour {
public:
    int initialHealth = 10;
    int maximumHealth = 10;
    int currentHealth = 10;
    bool invulnerable = false;
    engine::TemplateRef deathEffect;
    int pointsWhenDestroyed = 0;
    float delayBeforeDestruction = 0;
    // Non-player objects: destroyed when true, deactivated when false.
    bool destroyOnDeath = true;
    engine::SoundName damageSound;
    engine::SoundName deathSound;

    // Ignored while invulnerable or once health is 0.
    virtual void Damage(int damage, engine::SceneObject* instigator, float invincibilityDuration);
    // The ordinary death: effect, points, the character told, the object removed
    // (a player character stays where it fell).
    virtual void Kill();
    // Ends it whatever its health or invulnerability, as damage that empties
    // it would: a player's death goes through the level manager too.
    void Deplete();
    // Full health again, alive, vulnerable.
    virtual void Revive();
    void Heal(int amount);
    void ResetHealthToMaxHealth();
    void DamageDisabled() { invulnerable = true; }
    void DamageEnabled() { invulnerable = false; }
    bool IsDead() const { return dead_; }
    engine::SceneObject* LastInstigator() const { return lastInstigator_.Get(); }

    // Op form of Damage for scene bindings.
    void DamageBy(int damage) { Damage(damage, nullptr, 0); }

    void OnCreate() override;

protected:
    // Health reached 0: player characters go to the level manager's kill,
    // anything else to Kill.
    virtual void OnDepleted();
    virtual engine::Vec3 DeathEffectPosition() const;
    virtual void SpawnDeathEffect();

private:
    engine::Ref<engine::SceneObject> lastInstigator_;
    bool dead_ = false;
};

}  // namespace kit
