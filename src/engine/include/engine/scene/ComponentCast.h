#pragma once
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/TypeSlot.h"

namespace engine {

class Component;

// Get<T> on a hot path: whether a component's class is a T is a fact of the
// two classes, so it is worked out once per pair with dynamic_cast and then
// read from a table. Casts that static_cast cannot make (to a virtual base
// or across to an interface) stay dynamic_casts.
class ComponentCast {
public:
    // The dense number of a component's own class, taken when it is attached.
    static uint32_t ClassSlot(const std::type_info& type);

    template <class T>
    static T* As(Component* c, uint32_t classSlot) {
        if constexpr (requires { static_cast<T*>(std::declval<Component*>()); }) {
            const size_t want = TypeSlot::Of<T>();
            std::vector<int8_t>& row = rows_[classSlot];
            if (want >= row.size()) row.resize(want + 1, 0);
            int8_t& known = row[want];
            if (known == 0) known = dynamic_cast<T*>(c) ? 1 : -1;
            return known > 0 ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

private:
    // Constant-initialised, so it is there before any static constructor
    // registers a class, and read without a call or a first-use guard.
    static inline constinit std::vector<std::vector<int8_t>> rows_{};
};

}  // namespace engine
