#pragma once
#include <string>

namespace engine {

// What AudioPlayer needs from a sound device. Channels are the backend's own
// small numbers and get reused; AudioPlayer hands out ids that are not.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;

    // Loads and caches a clip from a file; false when it is missing or unreadable.
    virtual bool LoadEffect(const std::string& clip, const std::string& path) = 0;
    // Plays a loaded clip: a channel >= 0, or -1 when every channel is busy.
    virtual int PlayEffect(const std::string& clip, float volume, bool loop) = 0;
    virtual void StopEffect(int channel) = 0;
    virtual bool EffectPlaying(int channel) const = 0;
    virtual void SetEffectVolume(int channel, float volume) = 0;
    // Multiplies every channel (0 silences the effects that are playing).
    virtual void SetEffectsMasterVolume(float volume) = 0;

    virtual bool LoadMusic(const std::string& clip, const std::string& path) = 0;
    virtual void PlayMusic(const std::string& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool MusicPlaying() const = 0;

    // Called once per frame with the frame's real duration.
    virtual void Update(float /*realDt*/) {}
};

}  // namespace engine
