#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

namespace kit {

template <class T>
class EventListener;

// One bus per event record type. Listeners are called in registration order.
// Registering or unregistering during a dispatch is safe: a listener removed
// before its turn is not called, one added joins from the next dispatch on.
template <class T>
class EventBus {
public:
    static void Register(EventListener<T>* listener) {
        if (!listener || IsRegistered(listener)) return;
        S().listeners.push_back(listener);
    }

    static void Unregister(EventListener<T>* listener) {
        State& s = S();
        auto it = std::find(s.listeners.begin(), s.listeners.end(), listener);
        if (it == s.listeners.end()) return;
        if (s.dispatching > 0) {
            *it = nullptr;
            s.holes = true;
        } else {
            s.listeners.erase(it);
        }
    }

    static void Trigger(const T& event) {
        State& s = S();
        ++s.dispatching;
        const size_t count = s.listeners.size();
        for (size_t i = 0; i < count; ++i)
            if (EventListener<T>* l = s.listeners[i]) l->OnEvent(event);
        if (--s.dispatching == 0 && s.holes) {
            std::erase(s.listeners, nullptr);
            s.holes = false;
        }
    }

    static bool IsRegistered(const EventListener<T>* listener) {
        const auto& l = S().listeners;
        return listener && std::find(l.begin(), l.end(), listener) != l.end();
    }

    static size_t ListenerCount() {
        const auto& l = S().listeners;
        return static_cast<size_t>(std::count_if(l.begin(), l.end(), [](auto* p) { return p != nullptr; }));
    }

private:
    struct State {
        std::vector<EventListener<T>*> listeners;
        int dispatching = 0;
        bool holes = false;
    };
    // Never destroyed: listeners may unregister from static destructors.
    static State& S() {
        static State* s = new State;
        return *s;
    }
};

}  // namespace kit

// Trigger calls into the listener type, so both always come together.
#include "kit/events/EventListener.h"
