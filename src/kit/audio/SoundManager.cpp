/*
 * Stands between game code and the AudioPlayer, holding the on/off switches and volumes for
 * effects and music. The switches are kept even when there is no player, and OnStart sends them to
 * it.
 */
#include "kit/audio/SoundManager.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/scene/SceneObject.h"

namespace kit {

// Returns the player's id for the sound, or -1 when effects are off, the clip is empty or there is
// no player.
int SoundManager::PlaySound(const engine::SoundName& clip, engine::Vec3 position, bool loop) {
    if (!sfxOn || clip.Empty()) return -1;
    engine::AudioPlayer* player = engine::AudioPlayer::Get();
    if (!player) return -1;
    // The volume is read when the sound starts; changing sfxVolume alone does nothing here to one
    // already playing.
    return player->PlayEffect(clip.name, position.xy(), sfxVolume, loop);
}

void SoundManager::StopLoopingSound(int id) {
    // The -1 from a sound that didn't start is ignored, so callers can pass the id back unchecked.
    if (engine::AudioPlayer* player = engine::AudioPlayer::Get(); player && id >= 0) player->StopEffect(id);
}

void SoundManager::PlayBackgroundMusic(const engine::SoundName& clip, bool loop) {
    engine::AudioPlayer* player = engine::AudioPlayer::Get();
    if (!player || clip.Empty()) return;
    // Muting comes before the start, so switched-off music isn't heard for a moment. The track is
    // started all the same, and SetMusic(true) can unmute it.
    player->SetMusicMuted(!musicOn);
    player->PlayMusic(clip.name, loop, musicVolume);
}

void SoundManager::StopBackgroundMusic() {
    if (engine::AudioPlayer* player = engine::AudioPlayer::Get()) player->StopMusic();
}

void SoundManager::SetSfx(bool on) {
    sfxOn = on;
    if (engine::AudioPlayer* player = engine::AudioPlayer::Get()) player->SetEffectsMuted(!on);
}

void SoundManager::SetMusic(bool on) {
    musicOn = on;
    if (engine::AudioPlayer* player = engine::AudioPlayer::Get()) player->SetMusicMuted(!on);
}

void SoundManager::PlayClip(std::string clip) {
    PlaySound(engine::SoundName{{std::move(clip)}}, Object()->Position());
}

void SoundManager::OnStart() {
    SetSfx(sfxOn);
    SetMusic(musicOn);
}

HILT_REGISTER(SoundManager, engine::Behaviour) {
    t.HILT_FIELD(musicOn)
        .HILT_FIELD(sfxOn)
        .HILT_FIELD(musicVolume)
        .HILT_FIELD(sfxVolume)
        .HILT_OP(SetSfx)
        .HILT_OP(SetMusic)
        .HILT_OP(PlayClip)
        .HILT_OP(StopBackgroundMusic);
}

}  // namespace kit
