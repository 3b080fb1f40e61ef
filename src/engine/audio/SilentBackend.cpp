/*
 * Stands in for audio output by keeping time only: loading a clip records its length in seconds,
 * playing copies that length into a channel or the music slot, and Update counts it down. A clip
 * must be loaded or added before it can play, and a sound that does not loop ends by itself only
 * while Update is being called.
 */
#include "engine/audio/SilentBackend.h"

#include <SDL.h>

namespace engine {

namespace {
const std::string kNone;

// The clip's length from its WAV header; -1 when the file is not a readable WAV.
float WavSeconds(const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) return -1;
    SDL_FreeWAV(buffer);
    // A frame holds one sample per channel, so 16-bit stereo takes (16 / 8) * 2 = 4 bytes; 176400
    // bytes at 44100 Hz are 44100 frames, or 1 second.
    int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) return -1;
    return static_cast<float>(length / frameBytes) / static_cast<float>(wav.freq);
}
}  // namespace

void SilentBackend::AddClip(const std::string& clip, float seconds) {
    durations_[clip] = seconds;
}

bool SilentBackend::Load(const std::string& clip, const std::string& path) {
    // A known name succeeds without opening the path, so its stored length stays; AddClip
    // overwrites it instead.
    if (durations_.count(clip)) return true;
    float seconds = WavSeconds(path);
    if (seconds < 0) return false;
    durations_[clip] = seconds;
    return true;
}

bool SilentBackend::LoadEffect(const std::string& clip, const std::string& path) {
    return Load(clip, path);
}
bool SilentBackend::LoadMusic(const std::string& clip, const std::string& path) {
    return Load(clip, path);
}

int SilentBackend::PlayEffect(const std::string& clip, float volume, bool loop) {
    auto d = durations_.find(clip);
    if (d == durations_.end()) return -1;
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = channels_[i];
        if (c.busy) continue;
        c = Channel{clip, volume, d->second, loop, true};
        return i;
    }
    return -1;
}

void SilentBackend::StopEffect(int channel) {
    if (channel >= 0 && channel < kChannels) channels_[channel] = Channel{};
}

bool SilentBackend::EffectPlaying(int channel) const {
    return channel >= 0 && channel < kChannels && channels_[channel].busy;
}

void SilentBackend::SetEffectVolume(int channel, float volume) {
    if (EffectPlaying(channel)) channels_[channel].volume = volume;
}

void SilentBackend::PlayMusic(const std::string& clip, bool loop) {
    auto d = durations_.find(clip);
    if (d == durations_.end()) return;
    music_ = clip;
    musicRemaining_ = d->second;
    musicLoop_ = loop;
}

void SilentBackend::StopMusic() {
    // Music has no busy flag: an empty name means that nothing is playing.
    music_.clear();
}

void SilentBackend::Update(float realDt) {
    // Looping channels do not count down. With 0.5 s left, a step of 0.6 gives -0.1 and the reset
    // frees the channel for PlayEffect.
    for (Channel& c : channels_)
        if (c.busy && !c.loop && (c.remaining -= realDt) <= 0) c = Channel{};
    if (!music_.empty() && !musicLoop_ && (musicRemaining_ -= realDt) <= 0) music_.clear();
}

const std::string& SilentBackend::ChannelClip(int channel) const {
    return EffectPlaying(channel) ? channels_[channel].clip : kNone;
}

float SilentBackend::ChannelVolume(int channel) const {
    return EffectPlaying(channel) ? channels_[channel].volume : 0.f;
}

}  // namespace engine
