#pragma once
#include "engine/scene/Component.h"

namespace game {

// Points the level button on its own object at the level after the one being
// played, or at the map after the last one; bound before the button's GoToLevel.
class NextLevelTarget : public engine::Behaviour {
public:
    static constexpr const char* kWorldMap = "WorldMap";

    void Choose();
};

}  // namespace game
