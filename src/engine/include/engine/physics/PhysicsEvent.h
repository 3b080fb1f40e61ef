#pragma once
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

// A contact change recorded during a step and delivered after it. For trigger
// events `a` is the trigger (the first one when both are); for hits the
// normal points from a to b.
struct PhysicsEvent {
    enum class Kind : uint8_t { TriggerEnter, TriggerLeave, Hit };
    Kind kind = Kind::TriggerEnter;
    Ref<Collider> a, b;
    Vec2 point, normal, velocityA, velocityB;
};

}  // namespace engine
