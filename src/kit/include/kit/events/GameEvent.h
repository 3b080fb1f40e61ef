#pragma once
#include "kit/events/EventBus.h"

namespace kit {

enum class GameEventType {
    LevelStart = 0,
    LevelEnd = 1,
    Pause = 2,
    UnPause = 3,
    PlayerDeath = 4,
    Respawn = 5
};

// The level's flow: start, end, pause, death and respawn.
struct GameEvent {
    GameEventType eventType = GameEventType::LevelStart;

    static void Trigger(engine::World& world, GameEventType type) { Raise(world, GameEvent{type}); }
};

}  // namespace kit
