#pragma once
#include "services/levelselect/IconActivation.h"

namespace engine {
class SceneObject;
}

namespace game {

// The map's tap on a level icon: a locked one shakes and says what opens it,
// an open one shows the briefing of the level its number label names.
class QuestActivation : public services::IconActivation {
public:
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kShakeWidth = 0.18f;  // world units
    static constexpr float kShakeTurns = 3.f;

    void Activate(services::LevelIcon& icon) override;

private:
    static void Shake(engine::SceneObject& icon);
};

}  // namespace game
