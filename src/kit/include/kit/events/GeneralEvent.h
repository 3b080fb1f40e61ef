#pragma once
#include <string>
#include <utility>

#include "kit/events/EventBus.h"

namespace kit {

// A game event known only by its name, for what has no record of its own.
struct GeneralEvent {
    std::string eventName;

    static void Trigger(engine::World& world, std::string name) {
        Raise(world, GeneralEvent{std::move(name)});
    }
};

}  // namespace kit
