/*
 * Runs the sound settings control: one toggle slides the music and sound buttons, and each button
 * switches its own channel. OnCreate carries the saved state to the audio and the toggles;
 * ButtonMusic and ButtonSound carry it back from toggle to audio and preferences.
 */
#include "game/ui/ButtonSetting.h"

#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "game/ui/SoundPrefs.h"
#include "kit/audio/SoundManager.h"

namespace game {

HILT_REGISTER(ButtonSetting, engine::Behaviour) {
    t.HILT_FIELD(bgMusic)
        .HILT_FIELD(Sound)
        .HILT_FIELD(Music)
        .HILT_FIELD(soundPosFrom)
        .HILT_FIELD(soundPosTo)
        .HILT_FIELD(musicPosFrom)
        .HILT_FIELD(musicPosTo)
        .HILT_OP(ButtonToggle)
        .HILT_OP(ButtonMusic)
        .HILT_OP(ButtonSound);
}

namespace {
engine::Toggle* ToggleOf(engine::SceneObject* obj) {
    return obj ? obj->Get<engine::Toggle>() : nullptr;
}
const char* Bool(bool b) {
    return b ? "True" : "False";
}
}  // namespace

// The preference is a mute flag, so 1 means off and any other number means on.
bool ButtonSetting::MusicOn() {
    return engine::Prefs::Global().GetInt(MUSIC) != 1;
}
bool ButtonSetting::SoundOn() {
    return engine::Prefs::Global().GetInt(SOUND) != 1;
}

void ButtonSetting::OnCreate() {
    InitializeSingleton();
    SoundPrefs::ApplyMusic(bgMusic.Get());
    // Set without notifying, so that restoring the saved state is not taken for a press.
    if (engine::Toggle* t = ToggleOf(Music.Get())) t->SetIsOnWithoutNotify(MusicOn());
    SoundPrefs::ApplyEffects();
    if (engine::Toggle* t = ToggleOf(Sound.Get())) t->SetIsOnWithoutNotify(SoundOn());
}

// Real time: the control also opens on the pause dialog, with the game stopped.
void ButtonSetting::Slide(engine::SceneObject* obj, float to, float degrees) {
    if (!obj) return;
    engine::Tweens& tweens = engine::Tweens::Get();
    if (engine::UiRect* r = obj->Get<engine::UiRect>()) {
        // The tween may outlive the rect, so the callbacks hold a Ref: once the rect is gone they
        // read 0 and write nothing.
        engine::Ref<engine::UiRect> rect(r);
        tweens
            .Value(
                obj, [rect] { return rect ? rect->anchoredPosition.y : 0.f; },
                [rect](float y) {
                    if (rect) rect->anchoredPosition.y = y;
                },
                to, kTweenSeconds)
            .SetIgnoreTimeScale();
    } else {
        tweens.MoveLocalY(obj, to, kTweenSeconds).SetIgnoreTimeScale();
    }
    // ButtonToggle passes a full turn either way, so the button ends at the angle it started from.
    tweens.RotateAround(obj, {0, 0, -1}, degrees, kTweenSeconds).SetIgnoreTimeScale();
}

void ButtonSetting::ButtonToggle() {
    engine::Toggle* self = Object()->Get<engine::Toggle>();
    // A missing toggle counts as off. On sends both buttons to their From positions, off to their
    // To positions, turning the opposite way.
    bool open = self && self->isOn;
    Slide(Sound.Get(), open ? soundPosFrom : soundPosTo, open ? 360.f : -360.f);
    Slide(Music.Get(), open ? musicPosFrom : musicPosTo, open ? 360.f : -360.f);
}

void ButtonSetting::ButtonMusic() {
    engine::Toggle* t = ToggleOf(Music.Get());
    if (!t) return;
    bool on = t->isOn;
    if (bgMusic) bgMusic->SetMute(!on);
    // Used for the log line only; the saved value comes from the toggle, even without a music
    // source.
    bool muted = bgMusic ? bgMusic->mute : !on;
    engine::Log::Info(std::string(MUSIC) + Bool(muted) + "Toggle" + Bool(!on));
    engine::Prefs::Global().SetInt(MUSIC, on ? 0 : 1);
}

void ButtonSetting::ButtonSound() {
    engine::Toggle* t = ToggleOf(Sound.Get());
    if (!t) return;
    // SetSfx takes the on state, while the preference below stores the opposite.
    if (kit::SoundManager* sm = kit::SoundManager::Instance()) sm->SetSfx(t->isOn);
    engine::Prefs::Global().SetInt(SOUND, t->isOn ? 0 : 1);
}

}  // namespace game
