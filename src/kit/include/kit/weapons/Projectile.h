#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kit {

// A thrown or fired object. With a speed it flies straight along its
// direction (through its body's velocity when it has one); with speed 0
// whatever set its body's velocity flies it, and the direction follows that
// velocity's horizontal sense. Each spawn from a pool restores the
// template's scale, so changes made after a spawn never build up.
class Projectile : public engine::Behaviour {
public:
    float speed = 0;
    float acceleration = 0;
    engine::Vec3 direction{1, 0, 0};
    float lifeTime = 0;                      // > 0: back to its pool (or destroyed) after this many seconds
    engine::Ref<engine::SceneObject> owner;  // whoever fired it; its contact damage spares them

    void SetDirection(engine::Vec3 newDirection) { direction = newDirection; }
    engine::Vec3 InitialScale() const { return initialScale_; }
    float CurrentSpeed() const { return currentSpeed_; }
    // Returns the projectile to its pool, or destroys it when it has none.
    void Expire();

    void OnCreate() override;
    void OnEnabled() override;
    void OnSpawned() override;
    void OnPhysicsStep() override;

private:
    engine::Vec3 initialScale_{1, 1, 1};
    float currentSpeed_ = 0;
};

}  // namespace kit
