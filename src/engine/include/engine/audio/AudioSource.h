#pragma once
#include <cstdint>

#include "engine/data/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

// A clip played from an object: an effect on a channel, or (music = true)
// the world's music. Muting keeps it playing silently, so unmuting resumes it.
class AudioSource : public Component {
public:
    SoundName clip;
    bool playOnEnable = true;
    bool loop = false;
    float volume = 1;
    bool mute = false;
    bool music = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetMute(bool muted);

    void OnActivation(bool active) override;
    void OnDestroyed() override;

    // Applies changed mute or volume; false once it has stopped (AudioPlayer calls it).
    bool Sync();

private:
    float EffectiveVolume() const { return mute ? 0.f : volume; }
    void Apply();

    int channel_ = -1;
    uint64_t musicToken_ = 0;
    bool appliedMute_ = false;
    float appliedVolume_ = 1;
};

}  // namespace engine
