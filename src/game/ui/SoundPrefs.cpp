#include "game/ui/SoundPrefs.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/ButtonSetting.h"
#include "kit/audio/SoundManager.h"

namespace game {

HILT_REGISTER(SoundPrefs, engine::Behaviour) {}

void SoundPrefs::ApplyEffects() {
    if (kit::SoundManager* sm = kit::SoundManager::Instance()) sm->SetSfx(ButtonSetting::SoundOn());
}

void SoundPrefs::OnCreate() {
    if (auto* music = Object()->Get<engine::AudioSource>()) music->SetMute(!ButtonSetting::MusicOn());
    ApplyEffects();
}

}  // namespace game
