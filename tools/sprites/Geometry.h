/*
 * Supplies the vector maths and repeatable random numbers that the painters build on, with angles
 * in radians and kDeg to convert from degrees.
 */
#pragma once
// Points, small maths and the seeded source of scattered details.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sprites {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg = kPi / 180.f;

struct V2 {
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Len(V2 a) {
    return std::sqrt(Dot(a, a));
}
// With y growing downward, a positive angle turns clockwise on screen.
inline V2 Rot(V2 p, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
inline V2 Dir(float a) {
    return {std::cos(a), std::sin(a)};
}
inline float Clamp(float v, float lo, float hi) {
    return std::min(hi, std::max(lo, v));
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Deterministic source for scattered details; the standard distributions
// differ between library versions.
struct Rng {
    uint64_t s;
    // Adding 1 gives seed 0 a usable state; an xorshift generator never leaves zero.
    explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<uint32_t>(s >> 16);
    }
    // Uses 24 bits, which a float holds exactly, so the result can be 0 but stays below 1.
    float F() { return (Next() & 0xFFFFFF) / float(0x1000000); }
    float R(float a, float b) { return a + (b - a) * F(); }
};

}  // namespace sprites
