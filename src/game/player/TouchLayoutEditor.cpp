/*
 * Runs the panel in which the player arranges the touch buttons. Size and opacity go through
 * TouchLayout's static setters into the prefs, and Refresh then shows the stored values. The back
 * key closes the panel unless a button's TouchLayoutHandle has a claim on it.
 */
#include "game/player/TouchLayoutEditor.h"

#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "game/player/TouchLayoutHandle.h"
#include "kit/ui/MenuKeys.h"

namespace game {

HILT_REGISTER(TouchLayoutEditor, engine::Behaviour) {
    t.HILT_FIELD(panel)
        .HILT_FIELD(layout)
        .HILT_FIELD(sizeSlider)
        .HILT_FIELD(opacitySlider)
        .HILT_FIELD(sizeText)
        .HILT_FIELD(opacityText)
        .HILT_OP(Open)
        .HILT_OP(Close)
        .HILT_OP(SetSize)
        .HILT_OP(SetOpacity)
        .HILT_OP(ResetLayout);
}

void TouchLayoutEditor::OnStart() {
    if (panel) panel->SetActive(false);
}

bool TouchLayoutEditor::IsOpen() const {
    return panel && panel->ActiveInHierarchy();
}

void TouchLayoutEditor::Open() {
    if (panel) panel->SetActive(true);
    // Brings the buttons up to date at once, instead of in the layout's next frame.
    if (TouchLayout* l = layout.Get()) l->Apply();
    Refresh();
}

void TouchLayoutEditor::Close() {
    if (!IsOpen()) return;
    if (panel) panel->SetActive(false);
}

void TouchLayoutEditor::OnFrame() {
    if (!IsOpen() || !kit::MenuKeys::Pressed().back) return;
    // A button being carried by keys takes its back key: it goes back to its place.
    if (TouchLayout* l = layout.Get())
        for (const auto& b : l->buttons)
            if (auto* h = b ? b->Get<TouchLayoutHandle>() : nullptr; h && h->TakesKeys()) return;
    Close();
}

void TouchLayoutEditor::SetSize(int percent) {
    TouchLayout::SetSize(percent);
    Refresh();
}

void TouchLayoutEditor::SetOpacity(int percent) {
    TouchLayout::SetOpacity(percent);
    Refresh();
}

void TouchLayoutEditor::ResetLayout() {
    std::vector<std::string> names;
    // Places are stored by object name, so the names of the layout's buttons are gathered to
    // delete their keys; empty references are skipped.
    if (TouchLayout* l = layout.Get())
        for (const auto& b : l->buttons)
            if (b) names.push_back(b->name);
    TouchLayout::Reset(names);
    Refresh();
}

void TouchLayoutEditor::Refresh() {
    // Set without notice, as a slider wired to SetSize would otherwise call back into Refresh.
    // Reading the values back shows them clamped.
    if (sizeSlider) sizeSlider->SetValueWithoutNotify(static_cast<float>(TouchLayout::Size()));
    if (opacitySlider) opacitySlider->SetValueWithoutNotify(static_cast<float>(TouchLayout::Opacity()));
    if (engine::Text* t = sizeText.Get()) t->text = std::to_string(TouchLayout::Size()) + "%";
    if (engine::Text* t = opacityText.Get()) t->text = std::to_string(TouchLayout::Opacity()) + "%";
}

}  // namespace game
