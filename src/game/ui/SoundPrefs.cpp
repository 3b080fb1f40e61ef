/*
 * Keeps the music and effects volumes in Prefs as whole percents and passes them on to an audio
 * source and the SoundManager. The setters store first and apply second, because the apply methods
 * read the level back from Prefs. Whether sound is on at all comes from ButtonSetting, apart from
 * the volume.
 */
#include "game/ui/SoundPrefs.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/ButtonSetting.h"
#include "kit/audio/SoundManager.h"

namespace game {

HILT_REGISTER(SoundPrefs, engine::Behaviour) {
    t.HILT_OP(SetMusicVolume).HILT_OP(SetSoundVolume);
}

namespace {
int Percent(const char* key) {
    // A missing entry counts as 100, and a stored number outside 0 to 100 is pulled in.
    return std::clamp(engine::Prefs::Global().GetInt(key, 100), 0, 100);
}
}  // namespace

int SoundPrefs::MusicVolume() {
    return Percent(MUSIC_VOLUME);
}
int SoundPrefs::SoundVolume() {
    return Percent(SOUND_VOLUME);
}

void SoundPrefs::ApplyEffects() {
    if (kit::SoundManager* sm = kit::SoundManager::Instance()) {
        // Dividing by a float keeps the fraction: 45 becomes 0.45, where whole numbers would give
        // 0.
        sm->sfxVolume = SoundVolume() / 100.f;
        sm->SetSfx(ButtonSetting::SoundOn());
    }
}

void SoundPrefs::ApplyMusic(engine::Component* musicSource) {
    // A null pointer or another kind of component gives null here, and nothing is changed.
    auto* music = dynamic_cast<engine::AudioSource*>(musicSource);
    if (!music) return;
    music->volume = MusicVolume() / 100.f;
    music->SetMute(!ButtonSetting::MusicOn());
}

void SoundPrefs::OnCreate() {
    ApplyMusic(Object()->Get<engine::AudioSource>());
    ApplyEffects();
}

void SoundPrefs::SetMusicVolume(int percent) {
    engine::Prefs::Global().SetInt(MUSIC_VOLUME, std::clamp(percent, 0, 100));
    ApplyMusic(Object()->Get<engine::AudioSource>());
}

void SoundPrefs::SetSoundVolume(int percent) {
    engine::Prefs::Global().SetInt(SOUND_VOLUME, std::clamp(percent, 0, 100));
    ApplyEffects();
}

}  // namespace game
