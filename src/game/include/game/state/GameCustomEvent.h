/*
 * Carries one event kind to its listeners; a default-made event holds Null, and the explicit
 * constructor keeps a bare kind from converting unnoticed.
 */
#pragma once
#include "game/state/GameCustomEventTypes.h"

namespace game {

struct GameCustomEvent {
    GameCustomEventTypes EventType = GameCustomEventTypes::Null;

    GameCustomEvent() = default;
    explicit GameCustomEvent(GameCustomEventTypes type) : EventType(type) {}
};

}  // namespace game
