/*
 * Plays the button's effect at its object's position on PlaySound, or does nothing without a sound
 * manager.
 */
#include "game/ui/ButtonSound.h"

#include "engine/scene/SceneObject.h"
#include "kit/audio/SoundManager.h"

namespace game {

HILT_REGISTER(ButtonSound, engine::Behaviour) {
    t.HILT_FIELD(soundFX).HILT_OP(PlaySound);
}

void ButtonSound::PlaySound() {
    if (kit::SoundManager* sm = kit::SoundManager::Instance())
        sm->PlaySound(soundFX, Object()->Position(), false);
}

}  // namespace game
