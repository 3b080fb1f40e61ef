#include "game/ui/OptionsDialog.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "game/ui/SoundPrefs.h"

namespace game {

HILT_REGISTER(OptionsDialog, engine::Behaviour) {
    t.HILT_FIELD(panel)
        .HILT_FIELD(bgMusic)
        .HILT_FIELD(musicText)
        .HILT_FIELD(soundText)
        .HILT_FIELD(fullScreenText)
        .HILT_OP(Open)
        .HILT_OP(Close)
        .HILT_OP(MusicUp)
        .HILT_OP(MusicDown)
        .HILT_OP(SoundUp)
        .HILT_OP(SoundDown)
        .HILT_OP(ToggleFullScreen)
        .HILT_OP(ResetBindings);
}

namespace {
bool StoredFullScreen() {
    return engine::Prefs::Global().GetInt(engine::RendererOptions::kFullScreenKey) == 1;
}
}  // namespace

void OptionsDialog::OnStart() {
    if (panel) panel->SetActive(false);
    Refresh();
}

void OptionsDialog::Open() {
    Refresh();
    if (panel) panel->SetActive(true);
}

void OptionsDialog::Close() {
    if (panel) panel->SetActive(false);
}

void OptionsDialog::ChangeMusic(int by) {
    engine::Prefs::Global().SetInt(SoundPrefs::MUSIC_VOLUME,
                                   std::clamp(SoundPrefs::MusicVolume() + by, 0, 100));
    SoundPrefs::ApplyMusic(bgMusic.Get());
    Refresh();
}

void OptionsDialog::ChangeSound(int by) {
    engine::Prefs::Global().SetInt(SoundPrefs::SOUND_VOLUME,
                                   std::clamp(SoundPrefs::SoundVolume() + by, 0, 100));
    SoundPrefs::ApplyEffects();
    Refresh();
}

void OptionsDialog::ToggleFullScreen() {
    bool on = !StoredFullScreen();
    engine::Renderer* r = GetWorld().GetModule<engine::Renderer>();
    if (r && r->HasWindow())
        r->SetFullScreen(on);  // stores the choice when the window takes it
    else
        engine::Prefs::Global().SetInt(engine::RendererOptions::kFullScreenKey, on ? 1 : 0);
    Refresh();
}

void OptionsDialog::ResetBindings() {
    const engine::InputBindings& actions = engine::Project::Get().inputActions;
    for (engine::ActionId id = 0; id < actions.Count(); ++id) {
        engine::Prefs::Global().DeleteKey(engine::InputBindings::KeysPrefKey(actions.Action(id).name));
        engine::Prefs::Global().DeleteKey(engine::InputBindings::PadPrefKey(actions.Action(id).name));
    }
}

void OptionsDialog::Refresh() {
    if (musicText) musicText->text = std::to_string(SoundPrefs::MusicVolume());
    if (soundText) soundText->text = std::to_string(SoundPrefs::SoundVolume());
    if (fullScreenText) fullScreenText->text = StoredFullScreen() ? "ON" : "OFF";
}

}  // namespace game
