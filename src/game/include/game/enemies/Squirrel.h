#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Resources.h"
#include "engine/scene/Component.h"

namespace game {

// Lobs a nut at the hero whenever it finds the hero within kRange on its
// once-a-second look.
class Squirrel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> positionBullet;
    engine::TemplateRef bullet;
    engine::Ref<engine::SceneObject> player;

    static constexpr float kRange = 10;
    static constexpr float kThrowX = 8;
    static constexpr float kThrowY = 10;

    engine::Sequence AttackAction();
    void OnStart() override;
};

}  // namespace game
