#pragma once
#include "engine/scene/Component.h"

namespace game {

// The talk button: presses the hero's action button in the zone it stands
// in. Dimmed while the hero is in no zone.
class TalkUI : public engine::Behaviour {
public:
    float idleAlpha = 0.35f;

    void OnPress(bool pressed);
    void OnFrame() override;
};

}  // namespace game
