#pragma once
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace services {

// The simulator's full-screen test ad: "Test ad", the unit, a countdown and
// a close button ("AdClose"), above every other canvas and kept across scene
// loads until the ad closes.
class AdOverlay : public engine::Component {
public:
    static constexpr int kSortingOrder = 100000;

    static AdOverlay* Create(engine::World& world, const std::string& unitId, bool rewarded,
                             std::function<void()> onClose);
    void SetSecondsLeft(float seconds);

    std::function<void()> onClose;
    engine::Ref<engine::Text> countdown;
    bool rewarded = false;
};

// The overlay's close button.
class AdCloseButton : public engine::Component, public engine::PointerHandler {
public:
    void OnPointerClick(const engine::PointerEvent&) override;
    engine::Ref<AdOverlay> overlay;
};

}  // namespace services
