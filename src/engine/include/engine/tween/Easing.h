#pragma once

namespace engine {

enum class Ease { Linear, OutBounce, Spring, InQuad, OutQuad, InOutQuad, InOutSine, OutBack };

// Eased progress for linear progress t (clamped to [0, 1]).
float EaseProgress(Ease ease, float t);

}  // namespace engine
