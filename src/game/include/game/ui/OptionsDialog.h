#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/InputBindings.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/player/TouchLayoutEditor.h"
#include "game/ui/OptionsSubPage.h"
#include "game/ui/RebindButton.h"
#include "kit/ui/Slider.h"

namespace game {

// The options panel: music and effects volume sliders (0-100), full screen,
// the assists (forgiving jumps, game speed), and a key and pad slot for
// every action with a reset to the defaults.
// Every change is stored at once; new bindings reach the input as soon as no
// action is held. Keys and pads move a cursor over the panel: up and down
// between rows, left and right along a row or a slider, Enter/Space/A to
// press, Escape to close.
class OptionsDialog : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::AudioSource> bgMusic;
    engine::Ref<kit::Slider> musicSlider;
    engine::Ref<kit::Slider> soundSlider;
    engine::Ref<engine::Text> musicText;
    engine::Ref<engine::Text> soundText;
    engine::Ref<engine::Text> fullScreenText;
    engine::Ref<engine::SceneObject> fullScreen;
    engine::Ref<engine::SceneObject> resetButton;
    engine::Ref<engine::SceneObject> forgivingJumps;
    engine::Ref<engine::Text> forgivingJumpsText;
    engine::Ref<engine::SceneObject> gameSpeed;
    engine::Ref<engine::Text> gameSpeedText;
    engine::Ref<TouchLayoutEditor> touchLayout;
    engine::Ref<engine::SceneObject> closeButton;
    // The buttons that open the pages over the panel (display, statistics):
    // one row for the cursor with the close button.
    std::vector<engine::Ref<engine::SceneObject>> pageButtons;
    // The action rows are made from `rowTemplate` here, `columns` side by side.
    engine::Ref<engine::SceneObject> controls;
    std::string rowTemplate = "ui/BindingRow";
    int columns = 2;
    engine::Vec2 rowStep{540, 56};
    // Drawn around what keys and pads would press; hidden while touch is in use.
    engine::Ref<engine::SceneObject> cursor;

    void Open();
    void Close();
    bool IsOpen() const;
    void SetMusicVolume(int percent);
    void SetSoundVolume(int percent);
    void ToggleFullScreen();
    void ToggleForgivingJumps();
    // 100% -> 85% -> 70% -> 100%.
    void NextGameSpeed();
    // The layout screen over the panel; the panel comes back when it closes.
    void OpenTouchLayout();
    void ResetBindings();
    // A page opens over the panel: the panel is out of sight until it closes.
    void StepAsideFor(OptionsSubPage& page);

    // The next key (or pad button, for a pad slot) goes to `slot`; Escape cancels.
    void Listen(RebindButton& slot);
    bool Listening() const { return static_cast<bool>(listening_); }
    const engine::InputBindings& Bindings() const { return bindings_; }
    // Keys and pads: -1/+1 rows, -1/+1 along the row, press what is marked.
    void MoveCursor(int rows, int along);
    void PressCursor();
    engine::SceneObject* Marked() const;

    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void BuildRows();
    void BuildNavigation();
    void Refresh();
    void RefreshBindings();
    void Navigate();
    void Capture();
    void StopListening();
    void ApplyBindingsWhenFree();
    void PlaceCursor();
    void HoldQuit(bool hold);

    engine::InputBindings bindings_;
    bool bindingsDirty_ = false;
    std::vector<engine::Ref<RebindButton>> slots_;
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> nav_;
    int navRow_ = 0, navCol_ = 0;
    engine::Ref<RebindButton> listening_;
    uint64_t listenFrame_ = 0;
    std::vector<engine::Ref<engine::Behaviour>> heldQuit_;
    bool releaseQuit_ = false;
    bool underLayout_ = false;
    engine::Ref<OptionsSubPage> underPage_;
};

}  // namespace game
