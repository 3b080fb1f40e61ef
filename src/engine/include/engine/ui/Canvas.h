#pragma once
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree; its rect is the whole canvas (the reference screen).
class Canvas : public Component {
public:
    int sortingOrder = 0;

    void OnActivation(bool active) override { DrawList::Update(this, DrawKind::Canvas, drawSlot, active); }
    DrawSlot drawSlot;
};

}  // namespace engine
