#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/EffectHistory.h"
#include "engine/audio/PlayedEffect.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/WorldModule.h"

namespace engine {

class AudioSource;

// Music and one-shot effects of the world, from content/audio/<clip>.wav.
// A clip that is missing is logged once and plays nothing.
class AudioPlayer : public WorldModule {
public:
    static constexpr size_t kHistory = 256;

    // No backend: the silent one.
    explicit AudioPlayer(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioPlayer() override;

    static AudioPlayer* Get();  // the current world's, or null
    // The SDL2_mixer backend when sound is wanted and a device opens, else the silent one.
    static std::unique_ptr<AudioBackend> MakeBackend(bool wantSound);

    // Returns an id for StopEffect, or -1 when nothing plays (muted, missing clip, no free channel).
    int PlayEffect(const std::string& clip, Vec2 position = {}, float volume = 1, bool loop = false);
    void StopEffect(int channel);
    bool IsEffectPlaying(int channel) const;
    void SetEffectVolume(int channel, float volume);

    // Returns a token that names this start of the music (0 when nothing plays).
    uint64_t PlayMusic(const std::string& clip, bool loop = true, float volume = 1);
    void StopMusic();
    bool MusicPlaying() const;
    const std::string& CurrentMusic() const { return music_; }
    uint64_t MusicToken() const { return musicToken_; }
    void SetMusicVolume(float volume);

    void SetMusicMuted(bool muted);
    void SetEffectsMuted(bool muted);
    bool MusicMuted() const { return musicMuted_; }
    bool EffectsMuted() const { return effectsMuted_; }

    // The latest effects that started, oldest first (at most kHistory).
    const EffectHistory& PlayedEffects() const { return history_; }
    uint64_t PlayedEffectCount() const { return playedTotal_; }
    void ClearHistory();

    // Loads the clip if needed; false (logged once) when it cannot be had.
    bool HasClip(const std::string& clip);
    AudioBackend& Backend() { return *backend_; }

    // For audio sources: starts even while effects are muted (silenced with them).
    int PlayVoice(const std::string& clip, Vec2 position, float volume, bool loop);
    void Track(AudioSource* source);

    void OnEndOfFrame() override;

private:
    int Start(const std::string& clip, Vec2 position, float volume, bool loop);
    int ChannelOf(int id) const;
    bool Usable(const std::string& clip, bool music);
    void ApplyMusicVolume();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<int> voiceIds_;  // per backend channel: the id of what it last started
    int nextId_ = 1;
    std::string music_;
    uint64_t musicToken_ = 0;
    float musicVolume_ = 1;
    bool musicMuted_ = false;
    bool effectsMuted_ = false;
    std::set<std::string> missing_;
    // Clips the backend took, as effects and as music: played again without
    // building their path (a sound per hit allocates nothing).
    std::set<std::string, std::less<>> loadedEffects_, loadedMusic_;
    EffectHistory history_{kHistory};
    uint64_t playedTotal_ = 0;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
