#pragma once
#include "kit/ui/Hud.h"

namespace game {

// The kit's HUD manager with the gold shown as saved gold plus the level's points.
class HudCustom : public kit::Hud {
public:
    void RefreshPoints() override;
    // With reduced motion the slow-time badge shows without its full-screen tint.
    void SetTimeSplash(bool shown) override;
};

}  // namespace game
