#pragma once
#include "engine/scene/Component.h"

namespace game {

// The sword strike button; a release does nothing.
class AttackUI : public engine::Behaviour {
public:
    void OnPress(bool pressed);
};

}  // namespace game
