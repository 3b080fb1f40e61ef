#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineView;
}
namespace kit {
class Health;
}

namespace game {

// Shows the parent's health as a band over it: full width at maximum health,
// gone at 0, red as it runs low. Draws on this object's LineView; `frame`, a
// wider, darker band behind it, keeps the bar's full length in view so the
// share lost reads at a glance.
class BossHealthBar : public engine::Behaviour {
public:
    float width = 4;
    engine::Color full{0.35f, 0.9f, 0.3f, 1};
    engine::Color low{0.95f, 0.2f, 0.15f, 1};
    engine::Ref<engine::LineView> frame;  // optional
    float border = 0.07f;                 // world units the frame shows around the bar

    // The share of health left, 0 to 1.
    float Fraction() const;

    void OnStart() override;
    void OnFrame() override;

private:
    kit::Health* TrackedHealth() const;
};

}  // namespace game
