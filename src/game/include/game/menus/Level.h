#pragma once
#include "engine/scene/Component.h"

namespace game {

// On each tappable map object: its collider is off while a dialog is open.
class Level : public engine::Behaviour {
public:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void HandleLevelMap(bool state);
};

}  // namespace game
