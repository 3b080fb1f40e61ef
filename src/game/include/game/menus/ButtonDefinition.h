#pragma once
#include "engine/scene/Component.h"

namespace game {

// Level buttons that leave for the map or play the level again.
class ButtonDefinition : public engine::Behaviour {
public:
    static constexpr const char* kWorldMap = "WorldMap";

    virtual void ButtonMenu();
    virtual void ButtonReplay();
    // Pausing goes through the game manager.
    virtual void ButtonPause() {}
};

}  // namespace game
