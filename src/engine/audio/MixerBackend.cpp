/*
 * Plays sound effects and music through SDL_mixer, with loaded clips kept by name. Open must
 * succeed before anything can be loaded. A played effect is then known only by its channel number,
 * while music has a single player. Close stops playback and frees every clip.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Math.h"
#include "engine/data/FileRead.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Adding 0.5 before the cast rounds to nearest: 0.7 gives 89.6 + 0.5 = 90.1, so 90 out of 128.
int MixVolume(float v) {
    return static_cast<int>(Clamp01(v) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

MixerBackend::~MixerBackend() {
    Close();
}

bool MixerBackend::Open(std::string& error) {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // Remembered so that Close shuts the audio subsystem down only if it was started here.
        initedAudio_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 &&
        Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before Close, whose SDL calls could replace it.
        error = Mix_GetError();
        Close();
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    return true;
}

void MixerBackend::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Clips are freed after playback has stopped and before the device closes.
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [name, music] : music_) Mix_FreeMusic(music);
    chunks_.clear();
    music_.clear();
    musicBytes_.clear();
    if (open_) Mix_CloseAudio();
    open_ = false;
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio_ = false;
}

bool MixerBackend::LoadEffect(const std::string& clip, const std::string& path) {
    if (chunks_.count(clip)) return true;
    if (!open_) return false;
    std::string bytes, error;
    if (!ReadRegularFile(path, FileCaps::kSound, bytes, error)) {
        Log::Warn("audio: ", path, ": ", error);
        return false;
    }
    // The sound is decoded in full here, so the local bytes may go when the function returns. The
    // final 1 makes the mixer free the SDL_RWops.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) return false;
    chunks_[clip] = chunk;
    return true;
}

int MixerBackend::PlayEffect(const std::string& clip, float volume, bool loop) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return -1;
    // Channel -1 asks for any free one; the result is -1 if all are busy.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return channel;
}

void MixerBackend::StopEffect(int channel) {
    // The range check matters: SDL_mixer reads -1, which a failed PlayEffect returns, as every
    // channel.
    if (open_ && channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

// Channels are reused, so true may refer to a later sound than the caller's.
bool MixerBackend::EffectPlaying(int channel) const {
    return open_ && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

void MixerBackend::SetEffectVolume(int channel, float volume) {
    if (open_ && channel >= 0 && channel < kChannels) Mix_Volume(channel, MixVolume(volume));
}

void MixerBackend::SetEffectsMasterVolume(float volume) {
    if (open_) Mix_MasterVolume(MixVolume(volume));
}

bool MixerBackend::LoadMusic(const std::string& clip, const std::string& path) {
    if (music_.count(clip)) return true;
    if (!open_) return false;
    std::string bytes, error;
    if (!ReadRegularFile(path, FileCaps::kMusic, bytes, error)) {
        Log::Warn("audio: ", path, ": ", error);
        return false;
    }
    // Music is read from this memory while it plays, so the bytes must stay until Mix_FreeMusic.
    std::string& kept = musicBytes_[clip] = std::move(bytes);
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(kept.data(), static_cast<int>(kept.size())), 1);
    if (!music) {
        musicBytes_.erase(clip);
        return false;
    }
    music_[clip] = music;
    return true;
}

void MixerBackend::PlayMusic(const std::string& clip, bool loop) {
    auto it = music_.find(clip);
    // Unlike the repeat count in PlayEffect, 1 here means play once.
    if (it != music_.end()) Mix_PlayMusic(it->second, loop ? -1 : 1);
}

void MixerBackend::StopMusic() {
    if (open_) Mix_HaltMusic();
}

void MixerBackend::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}

bool MixerBackend::MusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace engine
