#pragma once
#include "engine/core/Math.h"

namespace engine {

// The camera's view of the world in pixels, y down.
struct WorldView {
    Vec2 center;
    float unit = 64;  // pixels per world unit
    float halfW = 640, halfH = 360;

    Vec2 ToPixel(Vec2 w) const { return {halfW + (w.x - center.x) * unit, halfH - (w.y - center.y) * unit}; }
    bool Outside(Vec2 pixel, float radius) const {
        return pixel.x + radius < 0 || pixel.y + radius < 0 || pixel.x - radius > 2 * halfW ||
               pixel.y - radius > 2 * halfH;
    }
    // The world rectangle in sight.
    float Left() const { return center.x - halfW / unit; }
    float Right() const { return center.x + halfW / unit; }
    float Bottom() const { return center.y - halfH / unit; }
    float Top() const { return center.y + halfH / unit; }
};

}  // namespace engine
