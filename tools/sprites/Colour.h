#pragma once
// Colours, straight (not premultiplied), and the house ways to shade them.
#include <algorithm>
#include <cstdint>

#include "Geometry.h"

namespace sprites {

struct Col {
    float r = 0, g = 0, b = 0, a = 1;
};
inline Col Hex(uint32_t rgb, float a = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
inline Col Mix(Col a, Col b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Col Light(Col c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
inline Col Dark(Col c, float t) {
    // Darken towards a deeper, slightly bluer shade rather than grey.
    Col deep{c.r * c.r * 0.35f, c.g * c.g * 0.35f, std::min(1.f, c.b * c.b * 0.45f + 0.06f), c.a};
    return Mix(c, deep, t);
}
inline Col Alpha(Col c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}
inline Col Outline(Col c) {
    return Dark(c, 0.62f);
}

inline const Col kWhite = Hex(0xFFFFFF);
inline const Col kInk = Hex(0x26213A);

}  // namespace sprites
