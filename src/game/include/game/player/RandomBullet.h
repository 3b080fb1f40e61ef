#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/sched/Sequence.h"

namespace game {

// A knife pickup that shows up again every 10 seconds at a spot chosen at
// random from a list, whether or not it was picked in between.
class RandomBullet : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> knife;
    std::vector<engine::Ref<engine::SceneObject>> listPostPickKnife;

    static constexpr float kPeriod = 10;

    void OnStart() override;
    // One reappearance: the knife active again at a random spot.
    void MoveKnife();

private:
    engine::Sequence Reappear();
    bool warnedEmpty_ = false;
};

}  // namespace game
