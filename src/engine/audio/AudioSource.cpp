/*
 * Lets a scene object play one clip, either as music or as a voice, through the current
 * AudioPlayer. Play stores the handle it gets back, a token for music or an id for a voice, and
 * the other methods use it to act only on this source's own sound. Changes to mute and volume
 * reach the player through Apply, called by SetMute or by the player's per-frame Sync.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HILT_REGISTER(AudioSource, Component) {
    t.HILT_FIELD(clip)
        .HILT_FIELD(playOnEnable)
        .HILT_FIELD(loop)
        .HILT_FIELD(volume)
        .HILT_FIELD(mute)
        .HILT_FIELD(music)
        .HILT_OP(Play)
        .HILT_OP(Stop)
        .HILT_OP(SetMute);
}

void AudioSource::Play() {
    AudioPlayer* player = AudioPlayer::Get();
    if (!player || clip.Empty()) return;
    // Ends this source's previous sound first, since its handle is about to be overwritten.
    Stop();
    if (music) {
        musicToken_ = player->PlayMusic(clip.name, loop, EffectiveVolume());
    } else {
        Vec2 at = Object() ? Object()->Position2D() : Vec2{};
        channel_ = player->PlayVoice(clip.name, at, EffectiveVolume(), loop);
    }
    // Records what the sound started with, so Sync calls Apply only after a change.
    appliedMute_ = mute;
    appliedVolume_ = volume;
    // A failed start is not tracked, as Sync would drop it anyway.
    if (IsPlaying()) player->Track(this);
}

void AudioSource::Stop() {
    AudioPlayer* player = AudioPlayer::Get();
    if (player) {
        if (channel_ >= 0) player->StopEffect(channel_);
        // If another source has started music since, the tokens differ and that music plays on.
        if (musicToken_ != 0 && player->MusicToken() == musicToken_) player->StopMusic();
    }
    channel_ = -1;
    musicToken_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioPlayer* player = AudioPlayer::Get();
    if (!player) return false;
    // A token that no longer matches means other music took over, even though music is still
    // playing.
    if (musicToken_ != 0) return player->MusicToken() == musicToken_ && player->MusicPlaying();
    return player->IsEffectPlaying(channel_);
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    Apply();
}

void AudioSource::Apply() {
    AudioPlayer* player = AudioPlayer::Get();
    // Recorded even without a player, so the values count as applied.
    appliedMute_ = mute;
    appliedVolume_ = volume;
    if (!player) return;
    if (musicToken_ != 0 && player->MusicToken() == musicToken_)
        player->SetMusicVolume(EffectiveVolume());
    else if (channel_ >= 0)
        player->SetEffectVolume(channel_, EffectiveVolume());
}

bool AudioSource::Sync() {
    if (!IsPlaying()) return false;
    if (mute != appliedMute_ || volume != appliedVolume_) Apply();
    return true;
}

// Deactivation stops the sound whether or not playOnEnable is set.
void AudioSource::OnActivation(bool active) {
    if (active && playOnEnable)
        Play();
    else if (!active)
        Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}

}  // namespace engine
