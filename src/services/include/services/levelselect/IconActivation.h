#pragma once
#include "engine/scene/Component.h"

namespace services {

class LevelIcon;

// What a tap on an unlocked or locked icon does; the game derives its own step.
// Found on the map's object by the map when a tap lands on an icon.
class IconActivation : public engine::Behaviour {
public:
    // Called when the player taps `icon` (a drag is not a tap). The package's
    // own step makes an unlocked icon the current level.
    virtual void Activate(LevelIcon& icon) { DefaultStep(icon); }
    static void DefaultStep(LevelIcon& icon);
};

}  // namespace services
