#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;
class SceneObject;

// A solid contact that began in the last physics step, as one side sees it.
// The pointers are valid for the duration of the OnBodyHit call.
struct Contact {
    Collider* collider = nullptr;  // this side
    Collider* otherCollider = nullptr;
    SceneObject* other = nullptr;  // the other collider's object
    Vec2 point;                    // centre of the contact points
    Vec2 normal;                   // from the other collider towards this one
    Vec2 relativeVelocity;         // the other side's velocity minus this side's
};

}  // namespace engine
