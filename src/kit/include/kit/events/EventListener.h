#pragma once
#include "kit/events/EventBus.h"

namespace kit {

// Something that hears events of type T. It leaves the bus when destroyed,
// so the bus never holds a dangling listener.
template <class T>
class EventListener {
public:
    virtual ~EventListener() { EventBus<T>::Unregister(this); }
    // Called by EventBus<T>::Trigger while registered.
    virtual void OnEvent(const T& event) = 0;
};

// Registers a listener for several event types at once (in OnEnabled) and
// removes it again (in OnDisabled): ListenTo<GameEvent, PointsEvent>(this).
template <class... Events, class L>
void ListenTo(L* listener) {
    (EventBus<Events>::Register(static_cast<EventListener<Events>*>(listener)), ...);
}

template <class... Events, class L>
void StopListeningTo(L* listener) {
    (EventBus<Events>::Unregister(static_cast<EventListener<Events>*>(listener)), ...);
}

}  // namespace kit
