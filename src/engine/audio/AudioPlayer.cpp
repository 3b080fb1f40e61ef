/*
 * Plays effects and music through a backend and hands out ids that outlive channel reuse. A clip
 * is loaded on first use by Usable, Start maps the backend channel to a fresh voice id, and music
 * is tracked by a token that changes at each start or stop. At the end of a frame the backend is
 * updated and the tracked sources are synced, dropping those that have finished.
 */
#include "engine/audio/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Keeps clip names inside the audio folder: no absolute path, no "..", no backslash or control
// characters.
bool SafeClipName(const std::string& clip) {
    if (clip.empty() || clip.front() == '/' || clip.find("..") != std::string::npos) return false;
    for (char c : clip)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}
}  // namespace

// A null backend is replaced, so the other methods use backend_ without checking it.
AudioPlayer::AudioPlayer(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {}

AudioPlayer::~AudioPlayer() = default;

// Returns null when there is no current world or it has no player, so callers must check.
AudioPlayer* AudioPlayer::Get() {
    World* world = World::CurrentOrNull();
    return world ? world->GetModule<AudioPlayer>() : nullptr;
}

std::unique_ptr<AudioBackend> AudioPlayer::MakeBackend(bool wantSound) {
    if (wantSound) {
        auto mixer = std::make_unique<MixerBackend>();
        std::string error;
        // A device that fails to open leads to the silent backend, so the caller gets a usable one
        // either way.
        if (mixer->Open(error)) return mixer;
        Log::Warn("audio: no sound device (", error, "); playing silently");
    }
    return std::make_unique<SilentBackend>();
}

bool AudioPlayer::Usable(const std::string& clip, bool music) {
    // Effects and music are loaded through different backend calls, so each kind has its own
    // loaded set.
    auto& loaded = music ? loadedMusic_ : loadedEffects_;
    if (loaded.count(clip)) return true;
    if (missing_.count(clip)) return false;
    std::string path = Resources::ContentPath("audio/" + clip + ".wav");
    bool ok =
        SafeClipName(clip) && (music ? backend_->LoadMusic(clip, path) : backend_->LoadEffect(clip, path));
    if (ok) loaded.insert(clip);
    if (!ok) {
        // Remembering the failure avoids another load attempt and another warning at each later
        // play.
        missing_.insert(clip);
        if (SafeClipName(clip))
            Log::Warn("audio: no clip '", clip, "' (", path, "): it plays nothing");
        else
            Log::Warn("audio: '", clip, "' is not a clip name: it plays nothing");
    }
    return ok;
}

bool AudioPlayer::HasClip(const std::string& clip) {
    return Usable(clip, false);
}

int AudioPlayer::Start(const std::string& clip, Vec2 position, float volume, bool loop) {
    if (!Usable(clip, false)) return -1;
    int channel = backend_->PlayEffect(clip, Clamp01(volume), loop);
    if (channel < 0) return -1;
    // The table grows to fit the channel; 0 marks a slot without a voice.
    if (static_cast<size_t>(channel) >= voiceIds_.size()) voiceIds_.resize(channel + 1, 0);
    int id = nextId_++;
    // Overwriting the slot retires the id of whatever played on this channel before.
    voiceIds_[channel] = id;
    // History keeps the volume as requested, before clamping.
    history_.Add(clip, position, volume, loop, Time::RealTime(), Time::FrameCount());
    ++playedTotal_;
    return id;
}

// A muted effect is not started at all, so unmuting later does not bring it back.
int AudioPlayer::PlayEffect(const std::string& clip, Vec2 position, float volume, bool loop) {
    if (effectsMuted_) return -1;
    return Start(clip, position, volume, loop);
}

// Starts even while effects are muted; the master volume silences it, so it can become audible
// once unmuted.
int AudioPlayer::PlayVoice(const std::string& clip, Vec2 position, float volume, bool loop) {
    return Start(clip, position, volume, loop);
}

// If id 7 played on channel 2 and id 12 now holds it, looking up 7 gives -1, so an old id cannot
// touch a newer sound. Ids of 0 or less are refused because 0 marks an empty slot.
int AudioPlayer::ChannelOf(int id) const {
    if (id <= 0) return -1;
    for (size_t c = 0; c < voiceIds_.size(); ++c)
        if (voiceIds_[c] == id) return static_cast<int>(c);
    return -1;
}

// The argument is an id returned by PlayEffect or PlayVoice, not a backend channel.
void AudioPlayer::StopEffect(int channel) {
    int c = ChannelOf(channel);
    if (c < 0) return;
    backend_->StopEffect(c);
    voiceIds_[c] = 0;
}

bool AudioPlayer::IsEffectPlaying(int channel) const {
    int c = ChannelOf(channel);
    return c >= 0 && backend_->EffectPlaying(c);
}

void AudioPlayer::SetEffectVolume(int channel, float volume) {
    int c = ChannelOf(channel);
    if (c >= 0) backend_->SetEffectVolume(c, Clamp01(volume));
}

// Returns 0 on failure and leaves the current music running; otherwise the new token tells the
// caller whether its music is still the current one.
uint64_t AudioPlayer::PlayMusic(const std::string& clip, bool loop, float volume) {
    if (!Usable(clip, true)) return 0;
    music_ = clip;
    musicVolume_ = Clamp01(volume);
    ApplyMusicVolume();
    backend_->PlayMusic(clip, loop);
    return ++musicToken_;
}

void AudioPlayer::StopMusic() {
    backend_->StopMusic();
    music_.clear();
    // Changing the token makes earlier owners see that their music is over.
    ++musicToken_;
}

bool AudioPlayer::MusicPlaying() const {
    return !music_.empty() && backend_->MusicPlaying();
}

void AudioPlayer::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    ApplyMusicVolume();
}

void AudioPlayer::ApplyMusicVolume() {
    // musicVolume_ keeps the wanted level while muted, so unmuting restores it.
    backend_->SetMusicVolume(musicMuted_ ? 0.f : musicVolume_);
}

void AudioPlayer::SetMusicMuted(bool muted) {
    musicMuted_ = muted;
    ApplyMusicVolume();
}

void AudioPlayer::SetEffectsMuted(bool muted) {
    effectsMuted_ = muted;
    backend_->SetEffectsMasterVolume(muted ? 0.f : 1.f);
}

void AudioPlayer::ClearHistory() {
    history_.clear();
    playedTotal_ = 0;
}

void AudioPlayer::Track(AudioSource* source) {
    // A source that plays again while tracked must not be synced twice per frame.
    for (auto& s : sources_)
        if (s == source) return;
    sources_.emplace_back(source);
}

void AudioPlayer::OnEndOfFrame() {
    backend_->Update(Time::UnscaledDeltaTime());
    // Sources are few; a field written by the game (mute, volume) takes effect here.
    size_t keep = 0;
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i].Get();
        // Sync returns false once the source has stopped; its next Play tracks it again.
        if (!s || !s->Sync()) continue;
        sources_[keep++] = sources_[i];
    }
    sources_.resize(keep);
}

}  // namespace engine
