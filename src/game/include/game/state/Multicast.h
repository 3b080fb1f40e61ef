/*
 * Keeps callbacks in a list, each tagged with an owner pointer that serves only as an identity and
 * is never dereferenced. Invoke runs over a copy of that list and checks each owner against the
 * live one, so callbacks may change the list safely.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

namespace game {

// Listeners called in the order they were added; an owner may add or remove
// itself while the list is being called.
template <class... Args>
class Multicast {
public:
    using Fn = std::function<void(Args...)>;

    // Duplicates are kept: an owner added twice is called twice, and one Remove drops both
    // entries.
    void Add(const void* owner, Fn fn) { listeners_.push_back({owner, std::move(fn)}); }
    void Remove(const void* owner) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [owner](const Listener& l) { return l.owner == owner; }),
                         listeners_.end());
    }
    bool Empty() const { return listeners_.empty(); }
    size_t Count() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

    void Invoke(Args... args) const {
        std::vector<Listener> snapshot = listeners_;
        // With A, B and C listed, if A removes B then only A and C run; a listener added during
        // the call waits for the next Invoke.
        for (const Listener& l : snapshot)
            if (Contains(l.owner)) l.fn(args...);
    }

private:
    struct Listener {
        const void* owner;
        Fn fn;
    };
    bool Contains(const void* owner) const {
        return std::any_of(listeners_.begin(), listeners_.end(),
                           [owner](const Listener& l) { return l.owner == owner; });
    }
    std::vector<Listener> listeners_;
};

}  // namespace game
