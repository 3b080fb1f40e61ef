#pragma once
#include "engine/scene/Component.h"

namespace game {

// An older menu's play button: straight to the scene named "World".
class GUIMenu : public engine::Behaviour {
public:
    static constexpr const char* kWorld = "World";

    void PlayButton();
};

}  // namespace game
