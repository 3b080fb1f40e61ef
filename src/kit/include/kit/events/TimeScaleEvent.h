#pragma once
#include "kit/events/EventBus.h"

namespace kit {

enum class TimeScaleMethod { Set = 0, Reset = 1 };

// Asks the game manager to change the global time scale. A Set with a
// duration above 0 resets by itself after that many real seconds.
struct TimeScaleEvent {
    TimeScaleMethod method = TimeScaleMethod::Set;
    float timeScale = 1;
    float duration = 0;

    static void Trigger(engine::World& world, TimeScaleMethod method, float timeScale = 1,
                        float duration = 0) {
        Raise(world, TimeScaleEvent{method, timeScale, duration});
    }
};

}  // namespace kit
