#pragma once
#include "kit/events/EventBus.h"

namespace kit {

// Something that hears events of type T. It leaves its bus when destroyed,
// and a bus that goes first (with its world) lets go of it, so neither
// holds a dangling pointer.
template <class T>
class EventListener {
public:
    EventListener() = default;
    // A copy hears nothing until it registers itself.
    EventListener(const EventListener&) {}
    EventListener& operator=(const EventListener&) { return *this; }
    virtual ~EventListener() {
        if (bus_) bus_->Unregister(this);
    }
    // Called by EventBus<T>::Trigger while registered.
    virtual void OnEvent(const T& event) = 0;

private:
    friend class EventBus<T>;
    EventBus<T>* bus_ = nullptr;
};

// Registers a listener on the world's buses for several event types at once
// (in OnEnabled) and removes it again (in OnDisabled):
// ListenTo<GameEvent, PointsEvent>(GetWorld(), this).
template <class... Events, class L>
void ListenTo(engine::World& world, L* listener) {
    (EventBus<Events>::Of(world).Register(static_cast<EventListener<Events>*>(listener)), ...);
}

template <class... Events, class L>
void StopListeningTo(engine::World& world, L* listener) {
    (EventBus<Events>::Of(world).Unregister(static_cast<EventListener<Events>*>(listener)), ...);
}

}  // namespace kit
