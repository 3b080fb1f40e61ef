/*
 * Hands out consecutive numbers from 0, one for each call.
 */
#include "engine/core/TypeSlot.h"

namespace engine {

size_t TypeSlot::Next() {
    static size_t next = 0;
    return next++;
}

}  // namespace engine
