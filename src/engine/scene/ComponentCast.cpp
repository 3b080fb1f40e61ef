/*
 * Numbers component classes in the order they are first seen and adds one row for each new number.
 */
#include "engine/scene/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

uint32_t ComponentCast::ClassSlot(const std::type_info& type) {
    static std::unordered_map<std::type_index, uint32_t> slots;
    auto [it, added] = slots.try_emplace(type, static_cast<uint32_t>(slots.size()));
    if (added) rows_.emplace_back();
    return it->second;
}

}  // namespace engine
