/*
 * Answers which canvases head the UI of a world, in sorted order, and whether a given object can
 * be reached from one of them. Canvases filters and sorts the draw list's canvas entries. Reaches
 * climbs from the target to its topmost canvas, checks that this canvas is in that list, then lays
 * the branch out downwards with UiLayout. Both keep static buffers between calls, so neither can
 * be run from two threads at once.
 */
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

// The returned reference points to a static buffer that the next call clears and refills, also
// when that call comes through Reaches or is for another world. Copy it if it must last longer.
const std::vector<Canvas*>& UiTree::Canvases(const World& world) {
    static std::vector<Canvas*> canvases;
    canvases.clear();
    for (const DrawList::Entry& e : DrawList::Entries(DrawKind::Canvas)) {
        auto* c = static_cast<Canvas*>(e.component);
        // A nested canvas is left out because it belongs to the tree of the canvas above it.
        if (&c->GetWorld() != &world || HasCanvasAbove(c->Object())) continue;
        canvases.push_back(c);
    }
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // The serial breaks ties, so canvases with equal sortingOrder keep a fixed order, which
        // std::sort alone does not promise.
        return a->drawSlot.serial < b->drawSlot.serial;
    });
    return canvases;
}

bool UiTree::Reaches(const World& world, const SceneObject& target) {
    // The branch from the topmost canvas down to the target, by the rules of VisitFrom.
    static std::vector<const SceneObject*> branch;  // kept, so a call allocates nothing
    branch.clear();
    const Canvas* top = nullptr;
    size_t topAt = 0;
    for (const SceneObject* o = &target; o; o = o->Parent()) {
        branch.push_back(o);
        if (const Canvas* c = o->Get<Canvas>()) {
            top = c;
            // Later canvases overwrite earlier ones, so topAt ends as the index of the topmost
            // canvas in a branch stored from target to root.
            topAt = branch.size() - 1;
        }
    }
    if (!top || !target.ActiveInHierarchy()) return false;
    const std::vector<Canvas*>& canvases = Canvases(world);
    if (std::find(canvases.begin(), canvases.end(), top) == canvases.end()) return false;
    UiSpace space = UiLayout::Root();
    // Starts just below the top canvas, which is Root itself. For the branch target, panel, canvas
    // topAt is 2, so the loop places index 1, then 0. The zero test looks at the parent's space
    // before each step, so the target's own scale is not tested, and a target that is itself the
    // top canvas passes at once.
    for (size_t i = topAt; i-- > 0;) {
        if (space.scale.x == 0 || space.scale.y == 0) return false;
        space = UiLayout::Node(space, *branch[i]);
    }
    return true;
}

}  // namespace engine
