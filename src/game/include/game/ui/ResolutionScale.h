#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// On Android phones, one of two uniform scales by screen width; elsewhere the
// scene's scale stays. Chosen once, before the first frame.
class ResolutionScale : public engine::Behaviour {
public:
    float resolutionSmall = 1;
    float resolutionLarge = 1;

    void OnStart() override;
    // The platform name and the screen width in pixels, as the engine reports them.
    void Apply(const std::string& platform, int screenWidth);
};

}  // namespace game
