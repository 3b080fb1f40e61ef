/*
 * Keeps an object's health and carries out its death. Damage and Deplete both lead to OnDepleted
 * once health is gone, which passes players to the level manager if there is one and sends
 * everything else to Kill. dead_ makes the death run once, until Revive clears it. DamageEnabled
 * runs as a delayed call to end the invincibility after a hit, so Kill and Revive cancel any
 * pending one before setting their own state.
 */
#include "kit/health/Health.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/Character.h"
#include "kit/events/PointsEvent.h"
#include "kit/level/LevelManager.h"

namespace kit {

using engine::Vec3;

namespace {
void PlayAt(const engine::SoundName& clip, const engine::SceneObject& where) {
    if (clip.Empty()) return;
    if (SoundManager* s = SoundManager::Instance(where.GetWorld()))
        s->PlaySound(clip, where.Position(), false);
}
}  // namespace

void Health::OnCreate() {
    // Overwrites whatever currentHealth held, although it is a registered field too.
    currentHealth = initialHealth;
}

void Health::Damage(int damage, engine::SceneObject* instigator, float invincibilityDuration) {
    // Rejected hits leave lastInstigator_ unchanged, so it names the source of the last hit that
    // counted.
    if (damage <= 0 || invulnerable || currentHealth <= 0) return;
    lastInstigator_ = instigator;
    currentHealth -= damage;
    // A final hit stops at 0 and skips the damage sound and the invincibility: 10 health minus 12
    // gives -2, stored as 0.
    if (currentHealth <= 0) {
        currentHealth = 0;
        OnDepleted();
        return;
    }
    PlayAt(damageSound, *Object());
    if (invincibilityDuration > 0) {
        DamageDisabled();
        // An older timer is cancelled first, or it could end the new invincibility early.
        CancelCall(&Health::DamageEnabled);
        CallLater(&Health::DamageEnabled, invincibilityDuration);
    }
}

// Ignores invulnerable, unlike Damage, and records no instigator.
void Health::Deplete() {
    if (dead_) return;
    currentHealth = 0;
    OnDepleted();
}

void Health::OnDepleted() {
    Character* character = Object()->Get<Character>();
    if (character && character->IsPlayer()) {
        if (LevelManager* level = LevelManager::InstanceIfAny(GetWorld())) {
            level->KillPlayer(character);
            return;
        }
    }
    Kill();
}

Vec3 Health::DeathEffectPosition() const {
    return Object()->Position();
}

void Health::SpawnDeathEffect() {
    if (!deathEffect) return;
    const engine::SceneObject& self = *Object();
    // The effect takes the object's position, z rotation and local scale, so it matches a flipped
    // or resized character.
    engine::SceneObject* fx =
        engine::SceneLoader::Instantiate(*deathEffect.Get(), DeathEffectPosition(), {0, 0, self.RotationZ()});
    if (fx) fx->SetLocalScale(self.localScale);
}

void Health::Kill() {
    if (dead_) return;
    // Set before the effect, points and character callbacks, so a Kill call made from any of them
    // returns at once.
    dead_ = true;
    currentHealth = 0;
    // The pending call goes first; left running, it would enable damage again on a dead object.
    CancelCall(&Health::DamageEnabled);
    DamageDisabled();
    SpawnDeathEffect();
    if (pointsWhenDestroyed != 0) PointsEvent::Trigger(GetWorld(), PointsMethod::Add, pointsWhenDestroyed);
    PlayAt(deathSound, *Object());
    Character* character = Object()->Get<Character>();
    if (character) character->OnDeath();
    // A player's object stays active with its colliders untouched, so it can be revived.
    if (character && character->IsPlayer()) return;

    std::vector<engine::Collider*> colliders;
    Object()->GetAllInChildren(colliders);
    // Disabled before removal so that a body waiting out delayBeforeDestruction no longer
    // collides. With destroyOnDeath off the object is only deactivated, and the delay is not used.
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    if (!destroyOnDeath) {
        Object()->SetActive(false);
    } else if (delayBeforeDestruction > 0) {
        GetWorld().Destroy(Object(), delayBeforeDestruction);
    } else {
        GetWorld().Destroy(Object());
    }
}

// Restores initialHealth, not maximumHealth. Colliders and the active flag are not touched here.
void Health::Revive() {
    dead_ = false;
    currentHealth = initialHealth;
    CancelCall(&Health::DamageEnabled);
    DamageEnabled();
}

void Health::Heal(int amount) {
    if (dead_ || amount <= 0) return;
    // Capped at the maximum: 8 plus 5 with a maximum of 10 gives 10. The dead cannot be healed;
    // they need Revive.
    currentHealth = currentHealth + amount > maximumHealth ? maximumHealth : currentHealth + amount;
}

void Health::ResetHealthToMaxHealth() {
    currentHealth = maximumHealth;
}

HILT_REGISTER(Health, engine::Behaviour) {
    t.HILT_FIELD(initialHealth)
        .HILT_FIELD(maximumHealth)
        .HILT_FIELD(currentHealth)
        .HILT_FIELD(invulnerable)
        .HILT_FIELD(deathEffect)
        .HILT_FIELD(pointsWhenDestroyed)
        .HILT_FIELD(delayBeforeDestruction)
        .HILT_FIELD(destroyOnDeath)
        .HILT_FIELD(damageSound)
        .HILT_FIELD(deathSound)
        .HILT_OP(Kill)
        .HILT_OP(Revive)
        .HILT_OP(Heal)
        .HILT_OP(DamageBy)
        .HILT_OP(ResetHealthToMaxHealth);
}

}  // namespace kit
