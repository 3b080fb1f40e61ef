/*
 * Gives each EngineObject a slot index and generation at construction and takes the slot back at
 * destruction. Release raises the generation, so an old index and generation pair no longer
 * matches once the index is reused.
 */
#include "engine/core/Handle.h"

namespace engine {

EngineObject::EngineObject() {
    HandleTable::Acquire(this, handleIndex_, handleGen_);
}
EngineObject::~EngineObject() {
    HandleTable::Release(handleIndex_);
}

std::vector<HandleTable::Slot>& HandleTable::Slots() {
    // Never destroyed: objects deleted during exit still release their slot.
    static auto* slots = new std::vector<Slot>(1);  // index 0 is the empty handle
    return *slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

void HandleTable::Acquire(EngineObject* obj, uint32_t& index, uint32_t& gen) {
    auto& slots = Slots();
    auto& free = FreeList();
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
        // Growing the vector can move its storage, so the cached pointer and count are refreshed.
        data_ = slots.data();
        count_ = static_cast<uint32_t>(slots.size());
    }
    slots[index].ptr = obj;
    gen = slots[index].gen;
}

void HandleTable::Release(uint32_t index) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size()) return;
    slots[index].ptr = nullptr;
    ++slots[index].gen;
    FreeList().push_back(index);
}

size_t HandleTable::LiveCount() {
    // With 5 slots and 1 of them free, 5 - 1 - 1 = 3 objects are live.
    return Slots().size() - 1 - FreeList().size();
}

}  // namespace engine
