#pragma once
#include <memory>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace engine {

// Services a world carries for the layers above the engine (the kit's event
// buses, for one), one per type: made on first use, destroyed with the world
// after its objects, so components may still reach them while they go.
class WorldContext {
public:
    template <class S>
    S& Get() {
        const size_t id = TypeSlot::Of<S>();
        if (id >= slots_.size()) slots_.resize(id + 1);
        if (!slots_[id]) slots_[id] = std::make_unique<Holder<S>>();
        return static_cast<Holder<S>*>(slots_[id].get())->value;
    }
    template <class S>
    S* Find() const {
        const size_t id = TypeSlot::Of<S>();
        if (id >= slots_.size() || !slots_[id]) return nullptr;
        return &static_cast<Holder<S>*>(slots_[id].get())->value;
    }
    void Clear() { slots_.clear(); }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class S>
    struct Holder : Base {
        S value;
    };
    std::vector<std::unique_ptr<Base>> slots_;
};

}  // namespace engine
