/*
 * Tests the AudioPlayer module and the AudioSource component, mostly on a SilentBackend whose
 * clips have a name and a length but make no sound. The world owns the player and the player owns
 * its backend; stepping the world moves playing time on, so clips end after a known number of
 * frames. Calls go in through the player or a source, and the tests read volumes and channels from
 * the backend. The last tests use the SDL mixer and real WAV files, with temporary files under a
 * content root that is put back afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/log/Log.h"

using engine::AudioPlayer;
using engine::AudioSource;
using engine::SilentBackend;
using engine::Vec2;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void WriteWav(const std::string& path, float seconds, int rate = 22050) {
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // Copies the value in the machine's own byte order, so the header comes out right on a
    // little-endian machine, as WAV requires.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 bytes of header minus 8 is 36. For 0.5 s
    // at 22050 Hz there are 11025 samples, 22050 data bytes, and the value is 22086.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The sign changes every 50 samples, which gives a wave of 100 samples, about 220 Hz at the
    // default rate.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<SilentBackend>();
        // Taken before the move below hands the backend to the player. The pointer stays good for
        // as long as the world keeps that player.
        backend = owned.get();
        backend->AddClip("jump", 0.25f);
        backend->AddClip("coin", 0.1f);
        backend->AddClip("music_level", 30.f);
        backend->AddClip("music_menu", 30.f);
        player = world.AddModule(std::make_unique<AudioPlayer>(std::move(owned)));
    }
    void Run(float seconds) {
        // Run(kFrame) steps exactly one frame, which the history test depends on. For longer times
        // the sum is rounded, so the tests keep clear of a clip's exact end.
        for (float t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }

    engine::World world;
    SilentBackend* backend = nullptr;
    AudioPlayer* player = nullptr;
};

TEST_F(AudioTest, SilentBackendKeepsWhatWasPlayedAndForHowLong) {
    int id = player->PlayEffect("jump", {3, 4}, 0.5f);
    ASSERT_GT(id, 0);
    ASSERT_EQ(player->PlayedEffects().size(), 1u);
    const engine::PlayedEffect& played = player->PlayedEffects().back();
    EXPECT_EQ(played.clip, "jump");
    EXPECT_EQ(played.position, Vec2(3, 4));
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_EQ(AudioPlayer::Get(), player);

    // The clip lasts 0.25 s, so it is checked on both sides of its end, after about 0.2 s and 0.3
    // s.
    EXPECT_TRUE(player->IsEffectPlaying(id));
    Run(0.2f);
    EXPECT_TRUE(player->IsEffectPlaying(id)) << "a 0.25 s clip still plays after 0.2 s";
    Run(0.1f);
    EXPECT_FALSE(player->IsEffectPlaying(id));

    int loop = player->PlayEffect("coin", {}, 1, true);
    Run(1);
    EXPECT_TRUE(player->IsEffectPlaying(loop)) << "a looping effect plays until stopped";
    player->StopEffect(loop);
    EXPECT_FALSE(player->IsEffectPlaying(loop));
}

TEST_F(AudioTest, AnOldIdDoesNotStopTheEffectThatReusedItsChannel) {
    int first = player->PlayEffect("coin");
    Run(0.2f);  // finished: its channel is free again
    int second = player->PlayEffect("jump", {}, 1, true);
    ASSERT_GT(second, 0);
    // If an id were just the channel number, both would be equal here and stopping the finished
    // coin would cut off the jump.
    EXPECT_NE(first, second);
    player->StopEffect(first);
    EXPECT_TRUE(player->IsEffectPlaying(second));
    EXPECT_FALSE(player->IsEffectPlaying(first));
}

TEST_F(AudioTest, MutedEffectsPlayNothingAndSilenceWhatPlays) {
    int loop = player->PlayEffect("coin", {}, 1, true);
    player->SetEffectsMuted(true);
    EXPECT_TRUE(player->EffectsMuted());
    // Muting works on the master volume, so the loop goes on unheard and is back when the volume
    // returns to 1. New effects are turned away with -1 in the meantime.
    EXPECT_FLOAT_EQ(backend->MasterVolume(), 0.f);
    EXPECT_EQ(player->PlayEffect("jump"), -1);
    EXPECT_EQ(player->PlayedEffects().size(), 1u) << "a muted effect is not in the history";
    EXPECT_TRUE(player->IsEffectPlaying(loop)) << "muting silences, it does not stop";

    player->SetEffectsMuted(false);
    EXPECT_FLOAT_EQ(backend->MasterVolume(), 1.f);
    EXPECT_GT(player->PlayEffect("jump"), 0);
}

TEST_F(AudioTest, MutedMusicKeepsPlayingAtZeroVolume) {
    ASSERT_NE(player->PlayMusic("music_menu", true, 0.8f), 0u);
    EXPECT_TRUE(player->MusicPlaying());
    EXPECT_FLOAT_EQ(backend->MusicVolume(), 0.8f);

    // The track's own volume of 0.8 is kept apart from the mute; only the volume given to the
    // backend drops to 0.
    player->SetMusicMuted(true);
    EXPECT_TRUE(player->MusicMuted());
    EXPECT_FLOAT_EQ(backend->MusicVolume(), 0.f);
    EXPECT_TRUE(player->MusicPlaying());
    player->PlayMusic("music_level");
    EXPECT_FLOAT_EQ(backend->MusicVolume(), 0.f) << "new music starts muted while music is muted";
    EXPECT_EQ(player->CurrentMusic(), "music_level");

    player->SetMusicMuted(false);
    // This is the default volume of music_level, not the 0.8 that belonged to the track before it.
    EXPECT_FLOAT_EQ(backend->MusicVolume(), 1.f);
    player->StopMusic();
    EXPECT_FALSE(player->MusicPlaying());
}

TEST_F(AudioTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    size_t warnings = engine::Log::Count(engine::Log::Level::Warning);
    EXPECT_EQ(player->PlayEffect("no_such_clip"), -1);
    EXPECT_EQ(player->PlayEffect("no_such_clip"), -1);
    EXPECT_EQ(player->PlayMusic("no_such_music"), 0u);
    EXPECT_EQ(player->PlayEffect("../etc/passwd"), -1);
    // Four calls but three warnings, as no_such_clip was asked for twice. A name that contains a
    // path plays nothing either.
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Warning), warnings + 3);
    EXPECT_TRUE(player->PlayedEffects().empty());
    EXPECT_FALSE(player->MusicPlaying());
}

TEST_F(AudioTest, HistoryKeepsTheLatestEffects) {
    for (size_t i = 0; i < AudioPlayer::kHistory + 10; ++i) {
        player->PlayEffect(i % 2 ? "coin" : "jump");
        // One frame between two effects gives them consecutive frame numbers, which the checks
        // below use to prove order and gaps.
        Run(kFrame);
    }
    EXPECT_EQ(player->PlayedEffects().size(), AudioPlayer::kHistory);
    EXPECT_EQ(player->PlayedEffectCount(), AudioPlayer::kHistory + 10);
    // Oldest first: the ring wrapped, the first ten are gone.
    const auto& h = player->PlayedEffects();
    // With one effect per frame, the oldest and the newest kept entries are kHistory - 1 frames
    // apart.
    EXPECT_EQ(h.front().frame + AudioPlayer::kHistory - 1, h.back().frame);
    const engine::PlayedEffect* previous = nullptr;
    size_t seen = 0;
    for (const engine::PlayedEffect& e : h) {
        if (previous) {
            EXPECT_EQ(e.frame, previous->frame + 1);
            EXPECT_NE(e.clip, previous->clip) << "they alternate";
        }
        previous = &e;
        ++seen;
    }
    EXPECT_EQ(seen, AudioPlayer::kHistory);
}

TEST_F(AudioTest, SourcePlaysOnEnableFollowsItsMuteFieldAndStopsWithItsObject) {
    engine::SceneObject* o = world.CreateDetached("Engine");
    o->localPosition = {5, 1, 0};
    auto* src = o->Add<AudioSource>();
    src->clip.name = "coin";
    src->loop = true;
    // The source starts playing during activation, so clip, loop and position must be set before
    // it.
    world.ActivateTree(o, nullptr);
    ASSERT_TRUE(src->IsPlaying());
    ASSERT_EQ(player->PlayedEffects().size(), 1u);
    EXPECT_EQ(player->PlayedEffects().back().position, Vec2(5, 1));

    // A plain write to the field reaches the channel on the next frame, whereas SetMute below
    // changes the volume with no frame in between.
    src->mute = true;  // as the game writes it
    Run(kFrame);
    EXPECT_TRUE(src->IsPlaying());
    int channel = -1;
    // The backend is searched by clip name because the source does not tell its channel here; the
    // coin is the one clip playing.
    for (int c = 0; c < SilentBackend::kChannels; ++c)
        if (backend->ChannelClip(c) == "coin") channel = c;
    ASSERT_GE(channel, 0);
    EXPECT_FLOAT_EQ(backend->ChannelVolume(channel), 0.f);
    src->SetMute(false);
    EXPECT_FLOAT_EQ(backend->ChannelVolume(channel), 1.f);

    o->SetActive(false);
    EXPECT_FALSE(src->IsPlaying());
    EXPECT_EQ(backend->ChannelClip(channel), "");
}

TEST_F(AudioTest, MusicSourceOwnsTheMusicOnlyUntilAnotherStartsIt) {
    engine::SceneObject* menu = world.CreateDetached("MenuMusic");
    auto* bg = menu->Add<AudioSource>();
    bg->clip.name = "music_menu";
    bg->music = true;
    bg->loop = true;
    world.ActivateTree(menu, nullptr);
    EXPECT_TRUE(bg->IsPlaying());
    EXPECT_EQ(player->CurrentMusic(), "music_menu");

    bg->SetMute(true);
    EXPECT_FLOAT_EQ(backend->MusicVolume(), 0.f);
    EXPECT_FALSE(player->MusicMuted()) << "a source's mute is its own, not the global switch";
    bg->SetMute(false);

    // Started on the player directly, this takes the music over from the source, which then no
    // longer counts as playing.
    player->PlayMusic("music_level");
    EXPECT_FALSE(bg->IsPlaying());
    world.Destroy(menu);
    // One more frame before the check, so that a stop arriving late from the destroyed source
    // would show as well.
    Run(kFrame);
    EXPECT_EQ(player->CurrentMusic(), "music_level")
        << "the old source must not stop music it no longer owns";
    EXPECT_TRUE(player->MusicPlaying());
}

TEST(AudioContentTest, EveryShippedClipLoadsAsEffectAndMusic) {
    engine::World world;
    auto mixer = std::make_unique<engine::MixerBackend>();
    std::string error;
    // Must come before Open, where SDL picks its driver. The 0 keeps a driver that is already set
    // in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bool device = mixer->Open(error);
    // Without a device the silent backend takes over, so the clips are still looked up. The mixer
    // is moved only when it was opened.
    auto* player = world.AddModule(
        std::make_unique<AudioPlayer>(device ? std::unique_ptr<engine::AudioBackend>(std::move(mixer))
                                             : std::make_unique<SilentBackend>()));
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::ContentPath("audio"))) {
        if (entry.path().extension() != ".wav") continue;
        std::string clip = entry.path().stem().string();
        ++clips;
        EXPECT_TRUE(player->HasClip(clip)) << clip;
        // Only names that begin with music_ are also started as music; rfind with position 0 looks
        // at the start and nowhere else.
        if (clip.rfind("music_", 0) == 0) {
            EXPECT_NE(player->PlayMusic(clip), 0u) << clip;
        }
    }
    // An empty folder would pass the loop without one check.
    EXPECT_GT(clips, 0);
}

// The real device, through SDL's dummy driver: clips from content/audio.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The content root is shared by the whole process, so it is saved here and put back in
        // TearDown for the tests that follow.
        savedRoot = engine::Resources::ContentRoot();
        // The process id in the name keeps test runs at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("hilt-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "audio");
        WriteWav((dir / "audio" / "beep.wav").string(), 0.5f);
        engine::Resources::SetContentRoot(dir.string());
    }
    void TearDown() override {
        engine::Resources::SetContentRoot(savedRoot);
        std::filesystem::remove_all(dir);
    }
    std::string savedRoot;
    std::filesystem::path dir;
};

TEST_F(MixerTest, PlaysStopsAndLoadsMusicFromContentFiles) {
    auto mixer = std::make_unique<engine::MixerBackend>();
    std::string error;
    // A machine whose audio cannot be opened skips the test instead of failing it.
    if (!mixer->Open(error)) GTEST_SKIP() << "no audio device: " << error;
    engine::World world;
    auto* player = world.AddModule(std::make_unique<AudioPlayer>(std::move(mixer)));
    // Looped, so that the half-second clip cannot end by itself before the checks.
    int id = player->PlayEffect("beep", {}, 1, true);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(player->IsEffectPlaying(id));
    player->StopEffect(id);
    EXPECT_FALSE(player->IsEffectPlaying(id));
    EXPECT_NE(player->PlayMusic("beep"), 0u);
    EXPECT_TRUE(player->MusicPlaying());
    EXPECT_EQ(player->PlayEffect("missing"), -1);
}

TEST_F(MixerTest, SilentBackendTakesClipLengthsFromTheFiles) {
    engine::World world;
    // Built with no backend argument and no AddClip call, so the length can come only from
    // beep.wav.
    auto* player = world.AddModule(std::make_unique<AudioPlayer>());
    int id = player->PlayEffect("beep");
    ASSERT_GT(id, 0);
    // 27 frames are 0.45 s, still inside the 0.5 s clip; 6 more make 0.55 s, past its end.
    for (int i = 0; i < 27; ++i) world.Frame(kFrame);
    EXPECT_TRUE(player->IsEffectPlaying(id));
    for (int i = 0; i < 6; ++i) world.Frame(kFrame);
    EXPECT_FALSE(player->IsEffectPlaying(id)) << "0.5 s of samples end after 0.5 s";
}

}  // namespace
