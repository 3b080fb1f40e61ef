#pragma once
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Sound through SDL2_mixer: effects as loaded chunks on mixer channels,
// music streamed.
class MixerBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    MixerBackend() = default;
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    // Opens the device; false (with the reason in `error`) when there is none.
    bool Open(std::string& error);
    const char* Name() const override { return "mixer"; }

    bool LoadEffect(const std::string& clip, const std::string& path) override;
    int PlayEffect(const std::string& clip, float volume, bool loop) override;
    void StopEffect(int channel) override;
    bool EffectPlaying(int channel) const override;
    void SetEffectVolume(int channel, float volume) override;
    void SetEffectsMasterVolume(float volume) override;

    bool LoadMusic(const std::string& clip, const std::string& path) override;
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool MusicPlaying() const override;

private:
    void Close();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, std::string> musicBytes_;  // music streams from these while it plays
    bool open_ = false;
    bool initedAudio_ = false;
};

}  // namespace engine
