/*
 * Runs the options panel: sound, screen, assists, key and pad bindings, and the way to its
 * sub-pages. OnStart copies the bindings, builds a row per action and then the cursor's grid from
 * those rows. Binding edits go to that copy, and bindingsDirty_ marks them until OnFrame can hand
 * them to the input module. OnFrame is also the switchboard: it waits behind an open sub-page or
 * layout editor, gives the quit key back after closing, and otherwise either captures a new
 * binding or moves the cursor.
 */
#include "game/ui/OptionsDialog.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/locale/FillIn.h"
#include "engine/locale/Locale.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"
#include "game/menus/QuitGame.h"
#include "game/player/Assists.h"
#include "game/ui/BindingLabels.h"
#include "game/ui/KeyRebinding.h"
#include "game/ui/RebindButton.h"
#include "game/ui/SoundPrefs.h"
#include "kit/ui/FocusRing.h"
#include "kit/ui/MenuKeys.h"

namespace game {

HILT_REGISTER(OptionsDialog, engine::Behaviour) {
    t.HILT_FIELD(panel)
        .HILT_FIELD(bgMusic)
        .HILT_FIELD(musicSlider)
        .HILT_FIELD(soundSlider)
        .HILT_FIELD(musicText)
        .HILT_FIELD(soundText)
        .HILT_FIELD(fullScreenText)
        .HILT_FIELD(fullScreen)
        .HILT_FIELD(resetButton)
        .HILT_FIELD(forgivingJumps)
        .HILT_FIELD(forgivingJumpsText)
        .HILT_FIELD(gameSpeed)
        .HILT_FIELD(gameSpeedText)
        .HILT_FIELD(touchLayout)
        .HILT_FIELD(closeButton)
        .HILT_FIELD(pageButtons)
        .HILT_FIELD(controls)
        .HILT_FIELD(rowTemplate)
        .HILT_FIELD(columns)
        .HILT_FIELD(rowStep)
        .HILT_FIELD(cursor)
        .HILT_OP(Open)
        .HILT_OP(Close)
        .HILT_OP(SetMusicVolume)
        .HILT_OP(SetSoundVolume)
        .HILT_OP(ToggleFullScreen)
        .HILT_OP(ToggleForgivingJumps)
        .HILT_OP(NextGameSpeed)
        .HILT_OP(OpenTouchLayout)
        .HILT_OP(ResetBindings)
        .HILT_OP(PressCursor);
}

namespace {

bool StoredFullScreen() {
    // Only a stored 1 counts as full screen.
    return engine::Prefs::Global().GetInt(engine::RendererOptions::kFullScreenKey) == 1;
}

const char* OnOff(bool on) {
    return on ? engine::UiText("ON") : engine::UiText("OFF");
}

void SetText(engine::Text* t, const std::string& s) {
    // Called every frame for the full screen label while the panel is open, so an unchanged text
    // is not written again.
    if (t && t->text != s) t->text = s;
}

}  // namespace

void OptionsDialog::OnStart() {
    // Live bindings come first, since they may differ from the project's; the project's actions
    // serve a world without an input module.
    if (engine::InputModule* input = GetWorld().GetModule<engine::InputModule>())
        bindings_ = input->Bindings();
    else
        bindings_ = engine::Project::Get().inputActions;
    // The order matters: BuildNavigation looks up the slots that BuildRows creates.
    BuildRows();
    BuildNavigation();
    if (panel) panel->SetActive(false);
    Refresh();
}

void OptionsDialog::BuildRows() {
    engine::SceneObject* parent = controls.Get();
    if (!parent || rowTemplate.empty()) return;
    // Rounds up, so 9 actions in 2 columns give (9 + 1) / 2 = 5 rows, and action 5 starts the
    // second column. A columns value below 1 counts as 1.
    const int perColumn = (bindings_.Count() + std::max(columns, 1) - 1) / std::max(columns, 1);
    for (engine::ActionId id = 0; id < bindings_.Count(); ++id) {
        engine::SceneObject* row = engine::SceneLoader::Instantiate(rowTemplate, {}, {}, parent);
        if (!row) return;  // the loader said why
        row->name = "Row_" + bindings_.Action(id).name;
        if (auto* r = row->Get<engine::UiRect>()) {
            r->anchorMin = r->anchorMax = {0, 0};
            r->pivot = {0, 0};
            r->anchoredPosition = {static_cast<float>(id / perColumn) * rowStep.x,
                                   static_cast<float>(id % perColumn) * rowStep.y};
        }
        if (engine::SceneObject* label = row->Find("Label"))
            SetText(label->Get<engine::Text>(), BindingLabels::Upper(bindings_.Action(id).name));
        // The template decides how many slots a row has; each button found learns its action here.
        std::vector<RebindButton*> found;
        row->GetAllInChildren(found, true);
        for (RebindButton* b : found) {
            b->action = bindings_.Action(id).name;
            slots_.emplace_back(b);
        }
    }
}

// Builds nav_ as rows of objects. Empty rows are never added, and MoveCursor relies on that when
// it takes size() - 1 of a row.
void OptionsDialog::BuildNavigation() {
    auto one = [&](engine::Component* c) {
        if (c) nav_.push_back({engine::Ref<engine::SceneObject>(c->Object())});
    };
    one(musicSlider.Get());
    one(soundSlider.Get());
    std::vector<engine::Ref<engine::SceneObject>> screenRow;
    for (const auto& o : {fullScreen, resetButton})
        if (o) screenRow.push_back(o);
    if (!screenRow.empty()) nav_.push_back(screenRow);
    std::vector<engine::Ref<engine::SceneObject>> assistRow;
    for (const auto& o : {forgivingJumps, gameSpeed})
        if (o) assistRow.push_back(o);
    if (!assistRow.empty()) nav_.push_back(assistRow);
    // The rows of every column side by side, as they stand on the panel.
    const int cols = std::max(columns, 1);
    const int perColumn = (bindings_.Count() + cols - 1) / cols;
    for (int r = 0; r < perColumn; ++r) {
        std::vector<engine::Ref<engine::SceneObject>> line;
        for (int c = 0; c < cols; ++c) {
            std::string action = r + c * perColumn < bindings_.Count()
                                     ? bindings_.Action(r + c * perColumn).name
                                     : std::string();
            for (const auto& s : slots_)
                if (s && !action.empty() && s->action == action) line.emplace_back(s->Object());
        }
        if (!line.empty()) nav_.push_back(line);
    }
    // The pages and the close button sit along the panel's top: one row.
    std::vector<engine::Ref<engine::SceneObject>> topRow;
    for (const auto& o : pageButtons)
        if (o) topRow.push_back(o);
    if (closeButton) topRow.push_back(closeButton);
    if (!topRow.empty()) nav_.push_back(topRow);
}

bool OptionsDialog::IsOpen() const {
    return panel && panel->ActiveInHierarchy();
}

void OptionsDialog::Open() {
    // Edits still waiting to be applied are in bindings_, so copying the live set now would
    // overwrite them.
    if (!bindingsDirty_)
        if (engine::InputModule* input = GetWorld().GetModule<engine::InputModule>())
            bindings_ = input->Bindings();
    navRow_ = navCol_ = 0;
    Refresh();
    if (panel) panel->SetActive(true);
    HoldQuit(true);
}

void OptionsDialog::Close() {
    StopListening();
    // Also drops a sub-page the panel was hidden behind, or OnFrame would bring the panel back
    // once that page closed.
    if (OptionsSubPage* page = underPage_.Get()) page->Close();
    underPage_.Reset();
    underLayout_ = false;
    if (panel) panel->SetActive(false);
    HoldQuit(false);
}

// The menu's back key quits the game: while the panel is open it closes the panel instead.
void OptionsDialog::HoldQuit(bool hold) {
    if (hold) {
        releaseQuit_ = false;
        // Reopened before the keys were given back: the list already holds what to restore.
        if (!heldQuit_.empty()) return;
        // Only enabled ones are noted, so one that was off for another reason stays off
        // afterwards.
        for (QuitGame* q : GetWorld().FindAll<QuitGame>())
            if (q->Enabled()) {
                q->SetEnabled(false);
                heldQuit_.emplace_back(q);
            }
    } else {
        // Only a request: OnFrame enables them again later.
        releaseQuit_ = true;
    }
}

void OptionsDialog::SetMusicVolume(int percent) {
    // 130 is stored as 100 and -5 as 0.
    engine::Prefs::Global().SetInt(SoundPrefs::MUSIC_VOLUME, std::clamp(percent, 0, 100));
    SoundPrefs::ApplyMusic(bgMusic.Get());
    Refresh();
}

void OptionsDialog::SetSoundVolume(int percent) {
    engine::Prefs::Global().SetInt(SoundPrefs::SOUND_VOLUME, std::clamp(percent, 0, 100));
    SoundPrefs::ApplyEffects();
    Refresh();
}

void OptionsDialog::ToggleFullScreen() {
    // The stored choice, not the window, decides which way to switch.
    bool on = !StoredFullScreen();
    engine::Renderer* r = GetWorld().GetModule<engine::Renderer>();
    if (r && r->HasWindow())
        r->SetFullScreen(on);  // stores the choice when the window takes it
    else
        engine::Prefs::Global().SetInt(engine::RendererOptions::kFullScreenKey, on ? 1 : 0);
    Refresh();
}

void OptionsDialog::ToggleForgivingJumps() {
    Assists::SetForgivingJumps(!Assists::ForgivingJumps());
    Refresh();
}

void OptionsDialog::NextGameSpeed() {
    Assists::SetGameSpeed(Assists::NextGameSpeed(Assists::GameSpeed()));
    Refresh();
}

void OptionsDialog::OpenTouchLayout() {
    TouchLayoutEditor* editor = touchLayout.Get();
    // IsOpen also proves panel is set, so the use below needs no check.
    if (!editor || !IsOpen()) return;
    StopListening();
    editor->Open();
    panel->SetActive(false);  // the back key stays held: the panel is only out of sight
    // OnFrame watches this to show the panel again when the editor closes.
    underLayout_ = true;
}

// Called by a page just before it shows its own panel; underPage_ makes OnFrame wait until that
// page closes.
void OptionsDialog::StepAsideFor(OptionsSubPage& page) {
    if (!IsOpen()) return;
    StopListening();
    panel->SetActive(false);  // the back key stays held: the panel is only out of sight
    underPage_ = &page;
}

void OptionsDialog::ResetBindings() {
    // A slot left listening could put a new key on top of the defaults.
    StopListening();
    KeyRebinding::ResetToDefaults(bindings_, engine::Prefs::Global(), engine::Project::Get().inputActions);
    bindingsDirty_ = true;
    RefreshBindings();
}

void OptionsDialog::Listen(RebindButton& slot) {
    listening_ = &slot;
    // Remembers the frame so Capture can tell the click that chose this slot from a later one that
    // cancels.
    listenFrame_ = engine::Time::FrameCount();
    RefreshBindings();
}

void OptionsDialog::StopListening() {
    if (!listening_) return;
    listening_.Reset();
    RefreshBindings();
}

// Runs every frame while a slot listens. It ends on a new binding, on Escape or on a later click;
// a refused press leaves it listening.
void OptionsDialog::Capture() {
    using engine::Input;
    RebindButton* slot = listening_.Get();
    const bool fresh = listenFrame_ == engine::Time::FrameCount();
    if (!slot || Input::GetKeyDown(engine::Key::Escape) || (!fresh && Input::GetMouseButtonDown(0)))
        return StopListening();
    bool pressed = false, changed = false;
    if (slot->pad) {
        // The first button found down wins; when two go down in one frame, the lower number is
        // taken.
        for (int b = 0; b < engine::kPadButtonCount && !pressed; ++b) {
            auto button = static_cast<engine::PadButton>(b);
            if (!Input::GetPadButtonDown(button)) continue;
            pressed = true;
            changed = KeyRebinding::RebindPad(bindings_, engine::Prefs::Global(), slot->action,
                                              static_cast<size_t>(slot->slot), button);
        }
    } else {
        for (int k = 0; k < engine::kKeyCount && !pressed; ++k) {
            auto key = static_cast<engine::Key>(k);
            if (key == engine::Key::F11 || !Input::GetKeyDown(key)) continue;  // F11 is full screen
            pressed = true;
            changed = KeyRebinding::RebindKey(bindings_, engine::Prefs::Global(), slot->action,
                                              static_cast<size_t>(slot->slot), key);
        }
    }
    if (!pressed) return;
    if (!changed)
        return slot->ShowPrompt(engine::UiText("IN USE"));  // another action's last one: still listening
    // The copy has changed and the input module does not know yet; StopListening also redraws the
    // labels with the new binding.
    bindingsDirty_ = true;
    StopListening();
}

// Swapping the bindings forgets what is held, so it waits until nothing is.
void OptionsDialog::ApplyBindingsWhenFree() {
    if (!bindingsDirty_) return;
    engine::InputModule* input = GetWorld().GetModule<engine::InputModule>();
    if (!input) return;
    // Asks about the live bindings, since those are the ones being held.
    for (engine::ActionId id = 0; id < input->Bindings().Count(); ++id)
        if (input->ActionHeld(id)) return;
    input->SetBindings(bindings_);
    bindingsDirty_ = false;
}

// No later frame will come, so waiting edits go in at once even if something is held.
void OptionsDialog::OnDestroyed() {
    if (!bindingsDirty_) return;
    if (engine::InputModule* input = GetWorld().GetModule<engine::InputModule>())
        input->SetBindings(bindings_);
}

void OptionsDialog::OnFrame() {
    // First, ahead of the returns below, so edits reach the game even when the panel is closed.
    ApplyBindingsWhenFree();
    if (underPage_) {
        if (underPage_->IsOpen()) return;
        // Back from the page; the key that closed it is not this panel's.
        underPage_.Reset();
        if (panel) panel->SetActive(true);
        return;
    }
    if (underLayout_) {
        TouchLayoutEditor* editor = touchLayout.Get();
        if (editor && editor->IsOpen()) return;
        // Back from the layout screen; the key that closed it is not this panel's.
        underLayout_ = false;
        if (panel) panel->SetActive(true);
        return;
    }
    if (!IsOpen()) {
        // Only once Escape is up, or the back key that closed the panel would also quit.
        if (releaseQuit_ && !engine::Input::GetKey(engine::Key::Escape)) {
            for (const auto& q : heldQuit_)
                if (q) q->SetEnabled(true);
            heldQuit_.clear();
            releaseQuit_ = false;
        }
        return;
    }
    SetText(fullScreenText.Get(), OnOff(StoredFullScreen()));  // F11 switches it too
    // A listening slot has the keys to itself, or a press meant as a binding would also move the
    // cursor.
    if (listening_)
        Capture();
    else
        Navigate();
    PlaceCursor();
}

void OptionsDialog::Navigate() {
    const kit::MenuKeys keys = kit::MenuKeys::Pressed();
    // Back wins over the rest, so nothing is moved or pressed in a closing panel.
    if (keys.back) return Close();
    if (keys.Rows() || keys.Along()) MoveCursor(keys.Rows(), keys.Along());
    if (keys.accept) PressCursor();
}

// Gives null when the grid is empty or the reference at the cursor is.
engine::SceneObject* OptionsDialog::Marked() const {
    if (navRow_ < 0 || navRow_ >= static_cast<int>(nav_.size())) return nullptr;
    const auto& row = nav_[static_cast<size_t>(navRow_)];
    if (row.empty()) return nullptr;
    return row[static_cast<size_t>(std::clamp(navCol_, 0, static_cast<int>(row.size()) - 1))].Get();
}

void OptionsDialog::MoveCursor(int rows, int along) {
    if (nav_.empty()) return;
    if (rows != 0) {
        // Keep the place along the row as a share of it, so a move between a
        // short row and a long one lands under the same spot.
        const auto& from = nav_[static_cast<size_t>(navRow_)];
        // Place 1 of 5 is a share of 0.25; in a row of 3 that gives 0.25 * 2 + 0.5 = 1, the
        // middle. A row of one has share 0, so passing through a slider row returns the cursor to
        // the first place.
        float share =
            from.size() > 1 ? static_cast<float>(navCol_) / static_cast<float>(from.size() - 1) : 0.f;
        // One row per call whatever the size of rows, and no wrapping at the ends.
        navRow_ = std::clamp(navRow_ + (rows > 0 ? 1 : -1), 0, static_cast<int>(nav_.size()) - 1);
        const auto& to = nav_[static_cast<size_t>(navRow_)];
        navCol_ = static_cast<int>(share * static_cast<float>(to.size() - 1) + 0.5f);
    }
    if (along != 0) {
        engine::SceneObject* marked = Marked();
        // On a slider, sideways changes its value instead of moving the cursor.
        if (kit::Slider* s = marked ? marked->Get<kit::Slider>() : nullptr)
            s->Step(along);
        else
            navCol_ = std::clamp(navCol_ + (along > 0 ? 1 : -1), 0,
                                 static_cast<int>(nav_[static_cast<size_t>(navRow_)].size()) - 1);
    }
}

void OptionsDialog::PressCursor() {
    engine::SceneObject* marked = Marked();
    if (!marked) return;
    // A disabled button falls through to the toggle test, and with neither nothing happens.
    if (auto* b = marked->Get<engine::Button>(); b && b->interactable)
        b->Press();
    else if (auto* t = marked->Get<engine::Toggle>(); t && t->interactable)
        t->SetIsOn(!t->isOn);
}

void OptionsDialog::PlaceCursor() {
    if (engine::SceneObject* mark = cursor.Get()) kit::ShowFocusRing(GetWorld(), *mark, Marked(), 8);
}

void OptionsDialog::Refresh() {
    // Without notify, so that showing the stored volume does not count as the player moving the
    // slider.
    if (musicSlider) musicSlider->SetValueWithoutNotify(static_cast<float>(SoundPrefs::MusicVolume()));
    if (soundSlider) soundSlider->SetValueWithoutNotify(static_cast<float>(SoundPrefs::SoundVolume()));
    SetText(musicText.Get(), std::to_string(SoundPrefs::MusicVolume()));
    SetText(soundText.Get(), std::to_string(SoundPrefs::SoundVolume()));
    SetText(fullScreenText.Get(), OnOff(StoredFullScreen()));
    SetText(forgivingJumpsText.Get(), OnOff(Assists::ForgivingJumps()));
    SetText(gameSpeedText.Get(), std::to_string(Assists::GameSpeed()) + "%");
    RefreshBindings();
}

void OptionsDialog::RefreshBindings() {
    // An action may have more keys than its row has slots: its last key slot
    // names the rest too, so every key that plays shows.
    std::map<std::string, int> lastKeySlot;
    for (const auto& ref : slots_)
        if (const RebindButton* s = ref.Get(); s && !s->pad)
            lastKeySlot[s->action] = std::max(lastKeySlot[s->action], s->slot);
    for (const auto& ref : slots_) {
        RebindButton* s = ref.Get();
        if (!s) continue;
        // The listening slot keeps its prompt, even when a refresh comes from elsewhere.
        if (s == listening_.Get()) {
            s->ShowPrompt(s->pad ? engine::UiText("PRESS PAD") : engine::UiText("PRESS KEY"));
            continue;
        }
        engine::ActionId id = bindings_.Find(s->action);
        std::string text = "-";
        // An unknown action or a slot past the end of its list keeps the dash.
        if (id != engine::kNoAction) {
            const engine::InputAction& a = bindings_.Action(id);
            const size_t i = static_cast<size_t>(std::max(s->slot, 0));
            if (s->pad && i < a.pad.size()) text = BindingLabels::Pad(a.pad[i]);
            // With keys A, Left, J and two slots, the first shows A and the second shows both Left
            // and J.
            if (!s->pad && i < a.keys.size())
                text =
                    s->slot == lastKeySlot[s->action]
                        ? BindingLabels::Keys({a.keys.begin() + static_cast<std::ptrdiff_t>(i), a.keys.end()})
                        : BindingLabels::Key(a.keys[i]);
        }
        s->Show(text);
    }
}

}  // namespace game
