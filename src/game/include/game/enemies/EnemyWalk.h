#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace kit {
class WalkAbility;
}

namespace game {

// Walks its kit character left without end, blocked or not; the kit's
// horizontal movement does the moving and the turning.
class EnemyWalk : public engine::Behaviour {
public:
    engine::Ref<kit::WalkAbility> _characterHorizontalMovement;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
