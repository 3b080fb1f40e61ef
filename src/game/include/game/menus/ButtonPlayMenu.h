#pragma once
#include "engine/scene/Component.h"

namespace game {

// The menu's play button: its first child pulses; a press goes to the map.
class ButtonPlayMenu : public engine::Behaviour {
public:
    static constexpr const char* kWorldMap = "WorldMap";

    void OnStart() override;
    void LoadScene();
};

}  // namespace game
