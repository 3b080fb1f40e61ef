#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// One effect that started playing, as kept in AudioPlayer's history.
struct PlayedEffect {
    std::string clip;
    Vec2 position;
    float volume = 1;
    bool loop = false;
    double realTime = 0;
    uint64_t frame = 0;
};

}  // namespace engine
