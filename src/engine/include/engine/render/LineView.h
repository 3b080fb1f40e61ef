#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

// A straight band between two points, in the object's space or the world's.
class LineView : public Component {
public:
    Vec2 start{0, 0}, end{0, -1};
    bool worldSpace = false;
    float width = 0.05f;  // world units
    Color color{1, 1, 1, 1};
    int sortingOrder = 0;
    bool enabled = true;

    Vec2 WorldStart() const;
    Vec2 WorldEnd() const;

    void OnActivation(bool active) override { DrawList::Update(this, DrawKind::Line, drawSlot, active); }
    DrawSlot drawSlot;
};

}  // namespace engine
