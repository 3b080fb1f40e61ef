#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"
#include "kit/singleton/Singleton.h"

namespace game {

// The settings toggle that fans out the music and sound-effect switches.
// "MUSIC"/"SOUND" = 1 means off; anything else (absent included) means on.
class ButtonSetting : public kit::Singleton<ButtonSetting> {
public:
    static constexpr const char* MUSIC = "MUSIC";
    static constexpr const char* SOUND = "SOUND";
    static constexpr float kTweenSeconds = 0.3f;

    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::SceneObject> Sound;
    engine::Ref<engine::SceneObject> Music;
    float soundPosFrom = 0, soundPosTo = 0;
    float musicPosFrom = 0, musicPosTo = 0;

    void ButtonToggle();
    void ButtonMusic();
    void ButtonSound();

    void OnCreate() override;

    static bool MusicOn();
    static bool SoundOn();

private:
    void Slide(engine::SceneObject* obj, float to, float degrees);
};

}  // namespace game
