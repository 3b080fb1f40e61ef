#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace services {

// A number drawn in the world as a row of digit sprites ("map_digit_0" ...),
// centred on its object: map icons live in the world, where text does not draw.
class SpriteNumber : public engine::Behaviour {
public:
    std::string spritePrefix = "map_digit_";
    engine::Vec2 digitSize{0.4f, 0.56f};  // world units
    float spacing = 0.34f;                // from one digit's centre to the next
    int sortingOrder = 4;

    // Shows `digits` (characters other than 0-9 are left out).
    void Show(const std::string& digits);
    const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
};

}  // namespace services
