#pragma once
#include "engine/scene/Component.h"

namespace game {

// Applies the stored sound choices in a scene: mutes the music source on its
// object when "MUSIC" is 1, switches the effects off when "SOUND" is 1, and
// sets both volumes from "MUSIC_VOLUME"/"SOUND_VOLUME" (0-100, absent = 100).
class SoundPrefs : public engine::Behaviour {
public:
    static constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";
    static constexpr const char* SOUND_VOLUME = "SOUND_VOLUME";

    void OnCreate() override;

    // Stored and applied at once; out-of-range values are clamped.
    void SetMusicVolume(int percent);
    void SetSoundVolume(int percent);

    static int MusicVolume();
    static int SoundVolume();
    static void ApplyEffects();
    static void ApplyMusic(engine::Component* musicSource);
};

}  // namespace game
