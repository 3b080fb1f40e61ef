#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace game {

// Keeps a canvas rect over its object's place in the world, `offset` canvas
// pixels away, as the camera moves.
class WorldAnchoredLabel : public engine::Behaviour {
public:
    engine::Ref<engine::UiRect> rect;
    engine::Vec2 offset{0, 0};

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
