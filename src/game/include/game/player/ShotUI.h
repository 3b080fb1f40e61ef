#pragma once
#include "engine/scene/Component.h"

namespace game {

// The knife throw button; a release does nothing.
class ShotUI : public engine::Behaviour {
public:
    void OnPress(bool pressed);
};

}  // namespace game
