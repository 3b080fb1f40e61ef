/*
 * Feeds the object's WalkAbility a constant input of -1 each frame, looking the ability up once
 * and doing nothing without it.
 */
#include "game/enemies/EnemyWalk.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/WalkAbility.h"

namespace game {

HILT_REGISTER(EnemyWalk, engine::Behaviour) {}

void EnemyWalk::OnStart() {
    _characterHorizontalMovement = Object()->Get<kit::WalkAbility>();
}

void EnemyWalk::OnFrame() {
    if (kit::WalkAbility* walk = _characterHorizontalMovement.Get()) walk->SetWalkInput(-1);
}

}  // namespace game
