/*
 * Plain value types for vectors and colours, with scalar helpers beside them. Arithmetic works per
 * component, and Length underlies Normalized, Distance and MoveTowards. Equality is exact on each
 * component, so results that differ only by rounding compare unequal.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances; compare it with a squared radius.
    float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float l = Length();
        // (3, 4) becomes (0.6, 0.8). A vector of length 1e-6 or less gives zero instead of
        // dividing by almost nothing, so callers cannot count on unit length.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
        Vec2 d = to - from;
        float l = d.Length();
        // Returning the target itself prevents overshoot and lets repeated steps end exactly on
        // it. From (0, 0) to (3, 4) with maxStep 2, the distance is 5, the factor 0.4 and the
        // result (1.2, 1.6). A negative maxStep moves away from the target.
        if (l <= maxStep || l < 1e-6f) return to;
        return from + d * (maxStep / l);
    }
    // t is not clamped: 1.5 goes half the distance past b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

// Positions, rotations and scales carry a z so the game can keep the values
// its scenes give (a 3-component scale, rotation about z); physics and
// rendering use x and y.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0; going back takes
    // xy().
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
// Zero counts as positive, so the result is 1 or -1 and never 0.
inline float Sign(float v) {
    return v >= 0 ? 1.f : -1.f;
}

}  // namespace engine
