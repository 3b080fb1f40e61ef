#pragma once
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class World;

// One UI element as met in draw order.
struct UiNode {
    SceneObject* object = nullptr;
    UiSpace space;
    UiRect::Rect rect;     // on the canvas
    float alpha = 1;       // the product of the GroupAlphas above and on it
    bool raycasts = true;  // no GroupAlpha above or on it blocks raycasts
};

// Walks every active canvas of a world in draw order: canvases by sorting
// order (then creation order), each in hierarchy order with children after
// their parent, so a later node is drawn over an earlier one.
class UiTree {
public:
    // The active top-level canvases of the world, in draw order.
    static const std::vector<Canvas*>& Canvases(const World& world);

    template <class Fn>
    static void Visit(const World& world, Fn&& fn) {
        for (Canvas* c : Canvases(world)) {
            SceneObject* o = c->Object();
            UiNode node;
            node.object = o;
            node.space = UiLayout::Root();
            node.rect = node.space.CanvasRect();
            VisitFrom(node, fn);
        }
    }

    // Whether Visit would meet this object, found by walking only its branch.
    static bool Reaches(const World& world, const SceneObject& target);

private:
    template <class Fn>
    static void VisitFrom(UiNode& node, Fn& fn) {
        if (const GroupAlpha* g = node.object->Get<GroupAlpha>()) {
            node.alpha *= g->alpha;
            node.raycasts = node.raycasts && g->blocksRaycasts;
        }
        fn(static_cast<const UiNode&>(node));
        // Nothing below a zero-scaled element can show or be hit.
        if (node.space.scale.x == 0 || node.space.scale.y == 0) return;
        for (SceneObject* child : node.object->Children()) {
            if (!child->ActiveInHierarchy()) continue;
            UiNode sub;
            sub.object = child;
            sub.space = UiLayout::Node(node.space, *child);
            sub.rect = sub.space.CanvasRect();
            sub.alpha = node.alpha;
            sub.raycasts = node.raycasts;
            VisitFrom(sub, fn);
        }
    }
};

}  // namespace engine
