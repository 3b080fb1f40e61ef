#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing but keeps the state a real device would have (which channel
// plays what, for how long), so headless runs and tests behave the same.
class SilentBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    const char* Name() const override { return "silent"; }
    // A clip that needs no file, lasting `seconds`.
    void AddClip(const std::string& clip, float seconds);

    bool LoadEffect(const std::string& clip, const std::string& path) override;
    int PlayEffect(const std::string& clip, float volume, bool loop) override;
    void StopEffect(int channel) override;
    bool EffectPlaying(int channel) const override;
    void SetEffectVolume(int channel, float volume) override;
    void SetEffectsMasterVolume(float volume) override { master_ = volume; }

    bool LoadMusic(const std::string& clip, const std::string& path) override;
    void PlayMusic(const std::string& clip, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    bool MusicPlaying() const override { return !music_.empty(); }

    void Update(float realDt) override;

    const std::string& CurrentMusic() const { return music_; }
    float MusicVolume() const { return musicVolume_; }
    float MasterVolume() const { return master_; }
    // What a channel plays now ("" when idle) and at which volume.
    const std::string& ChannelClip(int channel) const;
    float ChannelVolume(int channel) const;

private:
    struct Channel {
        std::string clip;
        float volume = 1;
        float remaining = 0;
        bool loop = false;
        bool busy = false;
    };
    bool Load(const std::string& clip, const std::string& path);

    std::map<std::string, float> durations_;
    Channel channels_[kChannels];
    std::string music_;
    float musicVolume_ = 1;
    float musicRemaining_ = 0;
    bool musicLoop_ = false;
    float master_ = 1;
};

}  // namespace engine
