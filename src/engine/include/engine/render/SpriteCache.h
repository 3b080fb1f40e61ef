#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Remembers which sprite of which library a name resolved to, so drawing
// does not look names up every frame.
struct SpriteCache {
    uint32_t library = 0;
    int index = -1;
    std::string name;
};

}  // namespace engine
