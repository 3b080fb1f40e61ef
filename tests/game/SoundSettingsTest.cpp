/*
 * Checks how the music and effects choices travel between the switches, the stored preferences and
 * what is heard. Control builds the settings panel by hand; adding ButtonSetting applies the
 * stored values, and its button methods read a switch, apply it and store the result. SoundPrefs
 * does the applying for a scene that has music but no panel, and also keeps the volumes. In the
 * stored values 1 means off and 0 means on, the reverse of a switch's isOn. Stored values must
 * therefore be written before the component is added.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StateTestWorld.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/ui/ButtonSetting.h"
#include "game/ui/ButtonSound.h"
#include "game/ui/SoundPrefs.h"
#include "kit/audio/SoundManager.h"

using game::ButtonSetting;

namespace {

// Holds the parts of the settings panel so that tests can look at them after Control has built
// them. Calling Control again makes a second set and points these fields at the new one.
class SoundSettings : public gametest::StateTestWorld {
protected:
    void SetUp() override {
        StateTestWorld::SetUp();
        // Logged searches the recent lines, so lines left by an earlier test would make it pass
        // wrongly.
        engine::Log::ClearRecent();
    }

    // The control as a scene holds it: a settings toggle, two switches, the music.
    ButtonSetting* Control() {
        music = AddSet<engine::AudioSource>(Make("Music"), [](engine::AudioSource& s) {
            s.music = true;
            s.playOnEnable = false;
        });
        musicSwitch = Switch("MusicSwitch", nullptr);
        soundSwitch = Switch("SoundSwitch", nullptr);
        settings = Make("ButtonSettings");
        settings->Add<engine::UiRect>();
        settingsToggle = settings->Add<engine::Toggle>();
        // The panel's references are filled in by the callback, as a scene would supply them, so
        // the stored choices can reach the music and both switches on creation.
        return AddSet<ButtonSetting>(settings, [&](ButtonSetting& b) {
            b.bgMusic = engine::Ref<engine::AudioSource>(music);
            b.Music = engine::Ref<engine::SceneObject>(musicSwitch);
            b.Sound = engine::Ref<engine::SceneObject>(soundSwitch);
            // The From values are the heights of the open panel and the To values those of the
            // closed one: opening moves the music switch to y 100 and the effects switch to 190,
            // closing brings both to 0.
            b.musicPosFrom = 100, b.musicPosTo = 0;
            b.soundPosFrom = 190, b.soundPosTo = 0;
        });
    }
    engine::SceneObject* Switch(const std::string& name, engine::SceneObject* parent) {
        engine::SceneObject* s = Make(name, parent);
        s->Add<engine::UiRect>();
        s->Add<engine::Toggle>();
        return s;
    }
    static engine::Toggle* T(engine::SceneObject* o) { return o->Get<engine::Toggle>(); }
    static float Y(engine::SceneObject* o) { return o->Get<engine::UiRect>()->anchoredPosition.y; }
    static int Stored(const char* key) { return engine::Prefs::Global().GetInt(key); }
    // Matches part of a line, so anything the log puts before or after the text does not matter.
    static bool Logged(const std::string& line) {
        for (const std::string& l : engine::Log::Recent())
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
    kit::SoundManager* Sounds() { return kit::SoundManager::Instance(); }

    engine::AudioSource* music = nullptr;
    engine::SceneObject* settings = nullptr;
    engine::Toggle* settingsToggle = nullptr;
    engine::SceneObject* musicSwitch = nullptr;
    engine::SceneObject* soundSwitch = nullptr;
};

TEST_F(SoundSettings, AFreshSaveStartsWithMusicAndEffectsOn) {
    Control();
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(T(musicSwitch)->isOn);
    EXPECT_TRUE(T(soundSwitch)->isOn);
    ASSERT_NE(Sounds(), nullptr);
    EXPECT_TRUE(Sounds()->sfxOn);
}

// Of the values tried only 1 turns a sound off; 0, 2 and -1 all leave it on. The third case, music
// 0 and sound 1, shows that the two choices do not affect each other.
TEST_F(SoundSettings, StoredChoicesAreAppliedWhenTheControlIsCreated) {
    struct Case {
        int music, sound;
        bool musicOn, soundOn;
    } cases[] = {{1, 1, false, false}, {2, 0, true, true}, {0, 1, true, false}, {-1, 2, true, true}};
    for (const Case& c : cases) {
        // Written before Control, since the choices are read while the component is being created.
        engine::Prefs::Global().SetInt("MUSIC", c.music);
        engine::Prefs::Global().SetInt("SOUND", c.sound);
        Control();
        SCOPED_TRACE("MUSIC=" + std::to_string(c.music) + " SOUND=" + std::to_string(c.sound));
        EXPECT_EQ(music->mute, !c.musicOn);
        EXPECT_EQ(T(musicSwitch)->isOn, c.musicOn);
        EXPECT_EQ(T(soundSwitch)->isOn, c.soundOn);
        EXPECT_EQ(Sounds()->sfxOn, c.soundOn);
    }
}

TEST_F(SoundSettings, MusicOffMutesAtOnceStoresOneAndLogsTrueThenBackOn) {
    ButtonSetting* b = Control();
    // ButtonMusic takes the new choice from the switch, so the switch is set first, and without
    // notice so that the call below is the only one.
    T(musicSwitch)->SetIsOnWithoutNotify(false);
    b->ButtonMusic();
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(Stored("MUSIC"), 1);
    // True in the log stands for muted, not for on: the switch is off here, the source is muted
    // and 1 is stored.
    EXPECT_TRUE(Logged("MUSICTrueToggleTrue"));

    T(musicSwitch)->SetIsOnWithoutNotify(true);
    b->ButtonMusic();
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(Stored("MUSIC"), 0);
    EXPECT_TRUE(Logged("MUSICFalseToggleFalse"));
}

TEST_F(SoundSettings, EffectsSwitchSilencesClicksAndIsStored) {
    ButtonSetting* b = Control();
    T(soundSwitch)->SetIsOnWithoutNotify(false);
    b->ButtonSound();
    EXPECT_FALSE(Sounds()->sfxOn);
    EXPECT_EQ(Stored("SOUND"), 1);
    // With effects off a request to play is turned down and gives -1 in place of a sound.
    EXPECT_EQ(Sounds()->PlaySound(engine::SoundName{{"button_click"}}, {}), -1);

    T(soundSwitch)->SetIsOnWithoutNotify(true);
    b->ButtonSound();
    EXPECT_TRUE(Sounds()->sfxOn);
    EXPECT_EQ(Stored("SOUND"), 0);
}

// Covers the whole path of a click: the toggle flips from on to off, its onValueChanged list runs
// the bound operation, and ButtonMusic mutes the source and stores 1.
TEST_F(SoundSettings, TheSwitchWiredInTheSceneAppliesThroughItsToggle) {
    ButtonSetting* b = Control();
    engine::OpBinding bind;
    bind.target = engine::Ref<engine::Component>(b);
    // The operation is looked up by its registered name, so the assertion below stops the test if
    // that name no longer matches.
    bind.op = engine::Registry::Get().Find("ButtonSetting")->FindOp("ButtonMusic");
    ASSERT_NE(bind.op, nullptr);
    T(musicSwitch)->onValueChanged.push_back(bind);
    T(musicSwitch)->OnPointerClick({});
    EXPECT_TRUE(music->mute);
    EXPECT_EQ(Stored("MUSIC"), 1);
}

TEST_F(SoundSettings, OpeningSlidesAndTurnsTheSwitchesAndClosingBringsThemBack) {
    ButtonSetting* b = Control();
    settingsToggle->SetIsOnWithoutNotify(true);
    b->ButtonToggle();
    Run(0.1f);
    // Taken part way through, because a finished turn of 360 degrees looks the same as no turn at
    // all.
    float midRotation = musicSwitch->localRotation.z;
    EXPECT_NE(midRotation, 0.f);
    Run(0.3f);
    EXPECT_NEAR(Y(musicSwitch), 100, 1e-3);
    EXPECT_NEAR(Y(soundSwitch), 190, 1e-3);
    // The turn may go either way, so only its size is checked. By now 0.4 s have passed since
    // opening.
    EXPECT_NEAR(std::abs(musicSwitch->localRotation.z), 360, 1e-2);

    settingsToggle->SetIsOnWithoutNotify(false);
    b->ButtonToggle();
    Run(0.4f);
    EXPECT_NEAR(Y(musicSwitch), 0, 1e-3);
    EXPECT_NEAR(Y(soundSwitch), 0, 1e-3);
    EXPECT_NEAR(musicSwitch->localRotation.z, 0, 1e-2);
}

TEST_F(SoundSettings, QuickReopeningStartsNewTweensFromWhereTheSwitchesAre) {
    ButtonSetting* b = Control();
    settingsToggle->SetIsOnWithoutNotify(true);
    b->ButtonToggle();
    Run(0.1f);
    // Both values are caught 0.1 s into the opening; the two checks below make sure the switch is
    // truly between its ends, or the later comparisons would prove nothing.
    const float part = Y(soundSwitch);
    const float turned = musicSwitch->localRotation.z;
    EXPECT_GT(part, 0.f);
    EXPECT_LT(part, 190.f);
    settingsToggle->SetIsOnWithoutNotify(false);
    // Two switches, each with a slide and a turn, make 4 tweens per set; with the opening set
    // still alive next to the closing one, that gives at least 8.
    b->ButtonToggle();
    // The opening tweens are not cancelled: both sets run together.
    EXPECT_GE(engine::Tweens::Get().Count(), 8u);
    Frame();
    // The closing tweens go on from there, with no jump to either end.
    EXPECT_NEAR(Y(soundSwitch), part, 0.25f * part);
    // The turn gets a wide margin because one frame of a fast spin covers many degrees, yet a jump
    // to 0 or 360 would still be far off in most of the range.
    EXPECT_NEAR(musicSwitch->localRotation.z, turned, 60.f);
    Run(0.14f);
    EXPECT_GT(Y(soundSwitch), 1.f);
    EXPECT_LT(Y(soundSwitch), part);
    Run(0.4f);
    // Both tweens end at their targets; the later closing one is the last to finish.
    EXPECT_NEAR(Y(soundSwitch), 0, 1e-3);
}

// Here no settings panel exists, so SoundPrefs alone must mute the source on its object and turn
// the effects off.
TEST_F(SoundSettings, AScenesMusicWithoutTheControlFollowsTheStoredChoice) {
    engine::Prefs::Global().SetInt("MUSIC", 1);
    engine::Prefs::Global().SetInt("SOUND", 1);
    engine::SceneObject* o = Make("BackgroundMusic");
    auto* source = AddSet<engine::AudioSource>(o, [](engine::AudioSource& s) {
        s.music = true;
        s.playOnEnable = false;
    });
    AddSet<game::SoundPrefs>(o, [](game::SoundPrefs&) {});
    EXPECT_TRUE(source->mute);
    EXPECT_FALSE(Sounds()->sfxOn);
}

// Volumes are whole percentages held to 0 to 100: 40 plays at 0.4, 250 is stored as 100 and -5 as
// 0.
TEST_F(SoundSettings, VolumesAreStoredClampedAndAppliedAtTheNextStart) {
    // Each call makes a fresh music object with its own SoundPrefs, so a second call stands in for
    // the next start of the game.
    auto musicObject = [&] {
        engine::SceneObject* o = Make("BackgroundMusic");
        auto* source = AddSet<engine::AudioSource>(o, [](engine::AudioSource& s) {
            s.music = true;
            s.playOnEnable = false;
        });
        return std::pair{AddSet<game::SoundPrefs>(o, [](game::SoundPrefs&) {}), source};
    };
    auto [prefs, source] = musicObject();
    EXPECT_FLOAT_EQ(source->volume, 1.f);  // a fresh save plays at full volume
    EXPECT_FLOAT_EQ(Sounds()->sfxVolume, 1.f);
    prefs->SetMusicVolume(40);
    prefs->SetSoundVolume(250);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);  // at once
    EXPECT_EQ(Stored("SOUND_VOLUME"), 100);
    prefs->SetSoundVolume(-5);
    EXPECT_EQ(Stored("SOUND_VOLUME"), 0);

    // The next start: a new scene reads them back; the off switch still silences.
    engine::Prefs::Global().SetInt("MUSIC", 1);
    // The sound manager is shared by both starts and could still hold 0 from above; setting it to
    // 1 makes sure the 0 checked below was read from the store.
    Sounds()->sfxVolume = 1;
    auto [again, next] = musicObject();
    EXPECT_FLOAT_EQ(next->volume, 0.4f);
    // Mute and volume are kept apart: the source is silent but still holds 0.4 for when music is
    // turned back on.
    EXPECT_TRUE(next->mute);
    EXPECT_FLOAT_EQ(Sounds()->sfxVolume, 0.f);
}

TEST_F(SoundSettings, AClickSoundPlaysOnlyWhileEffectsAreOn) {
    // The player module records the effects it was asked to play, which lets the test count them
    // without listening.
    auto* audio = world.AddModule(std::make_unique<engine::AudioPlayer>());
    engine::SceneObject* o = Make("Button");
    o->localPosition = {3, 4, 0};
    auto* click = AddSet<game::ButtonSound>(
        o, [](game::ButtonSound& s) { s.soundFX = engine::SoundName{{"button_click"}}; });
    auto* mute = AddSet<game::ButtonSound>(Make("Silent"), [](game::ButtonSound&) {});
    Sounds()->SetSfx(false);
    click->PlaySound();
    EXPECT_EQ(audio->PlayedEffectCount(), 0u);
    Sounds()->SetSfx(true);
    click->PlaySound();
    mute->PlaySound();  // no clip: nothing, and no failure
    // One effect after two calls: the silent button added none. The assertion also guards back()
    // below against an empty list.
    ASSERT_EQ(audio->PlayedEffectCount(), 1u);
    const engine::PlayedEffect& played = audio->PlayedEffects().back();
    EXPECT_EQ(played.clip, "button_click");
    // The effect is played where the button stands, at 3, 4, and once only.
    EXPECT_FLOAT_EQ(played.position.x, 3);
    EXPECT_FLOAT_EQ(played.position.y, 4);
    EXPECT_FALSE(played.loop);
}

}  // namespace
