#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace game {

// In a level's HUD: runs the level at the stored game speed, on top of the
// game's own time scale, and says so while it is not 100%. Leaving the
// level puts the speed back.
class GameSpeedBadge : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;  // this object's Text when unset

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Apply(int percent);
    int shown_ = -1;
};

}  // namespace game
