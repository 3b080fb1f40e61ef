#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "kit/proximity/ProximityChecks.h"

namespace engine {
class Animator;
class Body;
}  // namespace engine

namespace game {

// Puts an enemy to sleep while the hero is more than 30 units away: its
// other behaviours and its animator are switched off, and on again once a
// check finds the hero within 30. Checks once a second; a sleeping enemy's
// check is skipped while the hero is farther (kit::ProximityChecks), since
// it would only write again the flags it wrote last time. Its body stays in
// the physics: once it comes to rest Box2D puts it to sleep, and a sleeping
// body costs next to nothing per step.
class CameraVisible : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> player;

    static constexpr float kWakeDistance = 30;
    static constexpr float kPeriod = 1;

    // The distance to the hero in three dimensions; infinite without a hero.
    float GetDistance() const;
    // The repeated check.
    void CheckDistance();
    void HandleComponent(bool state);
    // Asleep, with its behaviours off and its body at rest: nothing of its own moves it.
    bool IsStill() const;

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Ref<engine::Body> body_;
    kit::ProximityChecks::Id check_;
    uint32_t switchedAt_ = 0;
    bool switched_ = false;
    bool switchedTo_ = false;
};

}  // namespace game
