/*
 * Converts vectors between the engine and Box2D, and angles between degrees and radians.
 */
#pragma once
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace engine {

class Collider;

constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// Positive degrees turn x towards y: (1, 0) by 90 gives about (0, 1).
inline Vec2 RotateDeg(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The cast is unchecked, so the fixture's user data must hold a Collider pointer or zero.
inline Collider* OwnerOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

}  // namespace engine
