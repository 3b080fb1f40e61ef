#pragma once
#include "engine/core/Handle.h"
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "kit/proximity/ProximityChecks.h"

namespace kit {
class Health;
}

namespace game {

class CameraVisible;

// A monster's call at a fixed rhythm while it lives, is active and the hero
// is within hearing distance. Needs a CameraVisible and a health beside it.
class SoundMonsters : public engine::Behaviour {
public:
    float timeStart = 0;
    float timeLoop = 0;  // must be above 0: nothing is scheduled otherwise
    float distance = 0;
    engine::SoundName sound;

    // The repeated check.
    void ActiveSound();

    void OnStart() override;

private:
    engine::Ref<CameraVisible> visible_;
    engine::Ref<kit::Health> health_;
    engine::Ref<engine::SceneObject> hero_;
    kit::ProximityChecks::Id check_;
    // After a check: far from the hero a still monster is not heard.
    void GoQuiet();
};

}  // namespace game
