#pragma once
#include "engine/scene/Component.h"

namespace game {

// The jump button; a release does nothing.
class JumpUI : public engine::Behaviour {
public:
    void OnPress(bool pressed);
};

}  // namespace game
