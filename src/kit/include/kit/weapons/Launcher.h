#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace kit {

// The projectile weapon: fires its template (from a named pool, or as a
// copy) the way its holder faces, no faster than its fire rate.
class Launcher : public engine::Behaviour {
public:
    engine::TemplateRef projectileTemplate;
    std::string poolName;               // "" makes copies
    engine::Vec2 spawnOffset{0.5f, 0};  // x mirrored when facing left
    float timeBetweenShots = 0.5f;
    float projectileSpeed = 0;   // > 0 replaces the template's projectile speed
    bool flipProjectile = true;  // mirror the projectile's scale to its direction

    // Fires when the fire rate allows it; op for scene bindings.
    void Shoot();
    bool CanShoot() const;
    // Fires now in a direction (x of -1 or 1); returns the projectile object.
    engine::SceneObject* SpawnProjectile(float directionX);
    // +1 when the holder (its character, else its scale) faces right, -1 otherwise.
    float FacingDirection() const;

private:
    double lastShot_ = -1e9;
};

}  // namespace kit
