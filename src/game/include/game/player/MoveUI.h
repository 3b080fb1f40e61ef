#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace game {

class PlayerControler;

// A direction button: while held it moves the hero every physics step.
class MoveUI : public engine::Behaviour {
public:
    float direct = 1;

    void OnPress(bool isOver) { mHover = isOver; }
    bool IsHeld() const { return mHover; }

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    bool mHover = false;
    engine::Ref<PlayerControler> player;
};

}  // namespace game
