#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
bool HasCanvasAbove(const SceneObject* o) {
    for (const SceneObject* p = o->Parent(); p; p = p->Parent())
        if (p->Get<Canvas>()) return true;
    return false;
}
}  // namespace

const std::vector<Canvas*>& UiTree::Canvases(const World& world) {
    static std::vector<Canvas*> canvases;
    canvases.clear();
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Canvas)) {
        auto* c = static_cast<Canvas*>(e.component);
        if (&c->GetWorld() != &world || HasCanvasAbove(c->Object())) continue;
        canvases.push_back(c);
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->drawSlot.serial < b->drawSlot.serial;
    });
    return canvases;
}

}  // namespace engine
