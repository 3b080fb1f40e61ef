#pragma once
#include "engine/scene/Component.h"

namespace game {

// A platform that rises and sinks without end between its starting height
// and the height posMove, one leg every timeMove seconds. The character
// controller carries whoever stands on it.
class PlatformTween : public engine::Behaviour {
public:
    float posMove = 0;
    float timeMove = 2;

    void OnStart() override;
};

}  // namespace game
