#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineView;
}

namespace game {

// The spider's thread: from where the spider started to where it is now.
class SpiderLine : public engine::Behaviour {
public:
    engine::Ref<engine::LineView> lineRenderer;
    engine::Vec3 orginPosition;

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace game
