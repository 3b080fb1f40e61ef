#pragma once
#include "engine/scene/Component.h"

namespace game {

// Applies the stored sound choices in a scene without a settings control:
// mutes the music source on its object when "MUSIC" is 1 and switches the
// effects off when "SOUND" is 1.
class SoundPrefs : public engine::Behaviour {
public:
    void OnCreate() override;

    static void ApplyEffects();
};

}  // namespace game
