/*
 * Maps linear progress from 0 to 1 onto the chosen easing curve, which may pass 1 on the way.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float EaseProgress(Ease ease, float t) {
    // Spring raises 1 - t to a fractional power, which would be NaN for t above 1.
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        // Four parabolas that meet at 1. As d * d equals n, the first reaches 1 at t = 1/d; the
        // second dips to 0.75 at 1.5/d and is back at 1 at 2/d.
        case Ease::OutBounce: {
            const float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
        case Ease::Spring:
            return (std::sin(kPi * t * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                   (1 + 1.2f * (1 - t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        // Overshoots to about 1.1 near t = 0.58, then settles at 1.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace engine
