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
inline Vec2 RotateDeg(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline Collider* OwnerOf(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

// A fixture carries its object's layer as one bit of 32, split over Box2D's
// two 16-bit filter words (our contact filter decides contacts, so Box2D
// never reads them), so a query turns away other layers without leaving
// Box2D's memory.
inline b2Filter LayerFilter(int layer) {
    const uint32_t bit = 1u << layer;
    b2Filter f;
    f.categoryBits = static_cast<uint16_t>(bit & 0xffffu);
    f.maskBits = static_cast<uint16_t>(bit >> 16);
    f.groupIndex = 0;
    return f;
}
inline uint32_t LayerBit(const b2Fixture* f) {
    const b2Filter& d = f->GetFilterData();
    return uint32_t(d.categoryBits) | uint32_t(d.maskBits) << 16;
}

}  // namespace engine
