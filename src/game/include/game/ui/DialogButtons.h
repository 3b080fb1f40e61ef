#pragma once
#include "engine/scene/Component.h"

namespace game {

// The level's pause button and the pause dialog's resume: through the kit's
// game events, as the game manager kept from the first level hears them, not
// an object of this scene. Leaving a level is the level buttons' job.
class DialogButtons : public engine::Behaviour {
public:
    void Pause();
    void Resume();
};

}  // namespace game
