#pragma once
#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

// A click sound for a button, silent while the effects switch is off.
class ButtonSound : public engine::Behaviour {
public:
    engine::SoundName soundFX;

    void PlaySound();
};

}  // namespace game
