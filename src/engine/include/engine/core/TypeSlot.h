#pragma once
#include <cstddef>

namespace engine {

// A small dense number per type, handed out on first use, so that per-world
// tables keyed by type are plain vector lookups.
class TypeSlot {
public:
    template <class T>
    static size_t Of() {
        static const size_t id = Next();
        return id;
    }

private:
    static size_t Next();
};

}  // namespace engine
