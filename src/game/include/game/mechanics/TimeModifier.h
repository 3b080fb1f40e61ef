#pragma once
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/sched/Sequence.h"

namespace game {

// A slow-time pickup: a character touching it runs the whole game at
// TimeSpeed for Duration real seconds, with the HUD's slow-time overlay,
// and the pickup is used up.
class TimeModifier : public engine::Behaviour {
public:
    engine::TemplateRef Effect;
    float TimeSpeed = 0.5f;
    float Duration = 1;
    engine::SoundName pickSound;

    void OnTriggerEntered(engine::Collider& other) override;
    virtual engine::Sequence ChangeTime();

protected:
    // Game seconds that last Duration real seconds at TimeSpeed; fixed when taken.
    float _changeTimeWFS = 0;
};

}  // namespace game
