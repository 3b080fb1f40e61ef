#pragma once
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "kit/singleton/PersistentSingleton.h"

namespace kit {

// Sound effects and music over the world's AudioPlayer, with the effects
// and music switches. Kept across scene loads.
class SoundManager : public PersistentSingleton<SoundManager> {
public:
    bool musicOn = true;
    bool sfxOn = true;
    float musicVolume = 1;
    float sfxVolume = 1;

    // An id for StopLoopingSound, or -1 when nothing plays (effects off, no clip).
    int PlaySound(const engine::SoundName& clip, engine::Vec3 position, bool loop = false);
    void StopLoopingSound(int id);
    void PlayBackgroundMusic(const engine::SoundName& clip, bool loop = true);
    void StopBackgroundMusic();

    void SetSfx(bool on);
    void SetMusic(bool on);
    // Op form for UI buttons: plays a clip by name at the manager's position.
    void PlayClip(std::string clip);

    void OnStart() override;
};

}  // namespace kit
