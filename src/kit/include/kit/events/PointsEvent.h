#pragma once
#include "kit/events/EventBus.h"

namespace kit {

enum class PointsMethod { Add = 0, Set = 1 };

// Asks the game manager to add to or set the level's points.
struct PointsEvent {
    PointsMethod method = PointsMethod::Add;
    int points = 0;

    static void Trigger(engine::World& world, PointsMethod method, int points) {
        Raise(world, PointsEvent{method, points});
    }
};

}  // namespace kit
