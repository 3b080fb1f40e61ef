#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// A named HUD button whose click does nothing of its own.
class ButtonControl : public engine::Behaviour {
public:
    std::string name;

    void OnClick() {}
};

}  // namespace game
