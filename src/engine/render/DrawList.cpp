/*
 * Keeps one unordered list of components per draw kind. Each slot remembers its position in the
 * list, so joining and leaving need no search.
 */
#include "engine/render/DrawList.h"

#include <array>
#include <cstddef>

namespace engine {

namespace {
uint64_t gNextSerial = 1;

std::array<std::vector<DrawList::Entry>, static_cast<size_t>(DrawKind::Count)>& Lists() {
    // Built on first use, so it exists even for a component created during static initialization.
    static std::array<std::vector<DrawList::Entry>, static_cast<size_t>(DrawKind::Count)> lists;
    return lists;
}
}  // namespace

DrawSlot::DrawSlot() : serial(gNextSerial++) {}

DrawSlot::~DrawSlot() {
    DrawList::Leave(*this);
}

void DrawList::Join(Component* c, DrawKind kind, DrawSlot& slot) {
    if (slot.index >= 0) return;
    auto& list = Lists()[static_cast<size_t>(kind)];
    slot.kind = kind;
    slot.index = static_cast<int>(list.size());
    list.push_back({c, &slot});
}

void DrawList::Leave(DrawSlot& slot) {
    if (slot.index < 0) return;
    auto& list = Lists()[static_cast<size_t>(slot.kind)];
    size_t i = static_cast<size_t>(slot.index);
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 to index 1, and its slot
    // must be told.
    if (i + 1 != list.size()) {
        list[i] = list.back();
        list[i].slot->index = static_cast<int>(i);
    }
    list.pop_back();
    slot.index = -1;
}

const std::vector<DrawList::Entry>& DrawList::Entries(DrawKind kind) {
    return Lists()[static_cast<size_t>(kind)];
}

}  // namespace engine
