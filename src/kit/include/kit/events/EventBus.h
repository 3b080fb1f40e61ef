#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace kit {

template <class T>
class EventListener;

// One bus per event record type and world. Listeners are called in
// registration order. Registering or unregistering during a dispatch is
// safe: a listener removed before its turn is not called, one added joins
// from the next dispatch on.
template <class T>
class EventBus {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;
    ~EventBus() {
        for (EventListener<T>* l : listeners_)
            if (l) l->bus_ = nullptr;
    }

    // The world's bus for T, made on first use.
    static EventBus& Of(engine::World& world) { return world.Context<EventBus>(); }

    // A listener hears one bus at a time: registering elsewhere moves it.
    void Register(EventListener<T>* listener) {
        if (!listener || listener->bus_ == this) return;
        if (listener->bus_) listener->bus_->Unregister(listener);
        listeners_.push_back(listener);
        listener->bus_ = this;
    }

    void Unregister(EventListener<T>* listener) {
        if (!listener || listener->bus_ != this) return;
        listener->bus_ = nullptr;
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it == listeners_.end()) return;
        if (dispatching_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            listeners_.erase(it);
        }
    }

    void Trigger(const T& event) {
        ++dispatching_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i)
            if (EventListener<T>* l = listeners_[i]) l->OnEvent(event);
        if (--dispatching_ == 0 && holes_) {
            std::erase(listeners_, nullptr);
            holes_ = false;
        }
    }

    bool IsRegistered(const EventListener<T>* listener) const { return listener && listener->bus_ == this; }

    size_t ListenerCount() const {
        return static_cast<size_t>(
            std::count_if(listeners_.begin(), listeners_.end(), [](auto* p) { return p != nullptr; }));
    }

private:
    std::vector<EventListener<T>*> listeners_;
    int dispatching_ = 0;
    bool holes_ = false;
};

// Sends an event to the listeners of the world's bus for its type.
template <class T>
void Raise(engine::World& world, const T& event) {
    EventBus<T>::Of(world).Trigger(event);
}

}  // namespace kit

// Trigger calls into the listener type, so both always come together.
#include "kit/events/EventListener.h"
