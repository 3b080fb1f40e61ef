#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "game/player/TypePoint.h"

namespace engine {
class SpriteView;
}

namespace game {

// A trigger area that ends the level (the goal) or kills the hero (a pit).
class VictoryPoint : public engine::Behaviour {
public:
    static constexpr float kParticleDistance = 30.f;
    // A pit's floor lies out of sight: the hero's death shows this far above
    // the view's bottom edge, where the fall left the screen.
    static constexpr float kFallEffectLift = 1.f;

    TypePoint currentPoint = TypePoint::Victory;
    engine::Ref<engine::SceneObject> particle;
    engine::SoundName winFX;

    void CheckDistance();
    bool IsHit() const { return hit; }

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEntered(engine::Collider& other) override;

private:
    engine::SceneObject* MainCamera();
    void ShowFall(engine::Vec3 at);

    engine::Ref<engine::SceneObject> mainCamera;
    engine::Ref<engine::SceneObject> player;
    bool hit = false;
    engine::Ref<engine::SpriteView> spriteRender;
};

}  // namespace game
