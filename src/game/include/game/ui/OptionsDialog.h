#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

// The options panel: music and effects volumes in steps of 10 (0-100),
// full screen, and a reset of every key and pad binding. Each change is
// stored at once; the bindings take effect at the next start.
class OptionsDialog : public engine::Behaviour {
public:
    static constexpr int kStep = 10;

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> fullScreenText;

    void Open();
    void Close();
    void MusicUp() { ChangeMusic(kStep); }
    void MusicDown() { ChangeMusic(-kStep); }
    void SoundUp() { ChangeSound(kStep); }
    void SoundDown() { ChangeSound(-kStep); }
    void ToggleFullScreen();
    void ResetBindings();

    void OnStart() override;

private:
    void ChangeMusic(int by);
    void ChangeSound(int by);
    void Refresh();
};

}  // namespace game
