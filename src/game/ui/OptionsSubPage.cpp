/*
 * Shared behaviour of a page opened from the options: one column of buttons, a cursor and a back
 * key. Open asks the parent dialog to step aside, fills in the labels and then shows the panel;
 * Close only hides it, and the dialog notices by itself and returns. OnFrame reads keys only while
 * the page is open.
 */
#include "game/ui/OptionsSubPage.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/ui/OptionsDialog.h"
#include "kit/ui/FocusRing.h"
#include "kit/ui/MenuKeys.h"

namespace game {

HILT_REGISTER(OptionsSubPage, engine::Behaviour) {
    t.HILT_FIELD(panel).HILT_FIELD(rows).HILT_FIELD(cursor).HILT_OP(Open).HILT_OP(Close);
}

namespace {
OptionsDialog* OwnerOf(engine::SceneObject* page) {
    // Only the direct parent is asked; without a dialog there the page opens by itself.
    engine::SceneObject* parent = page ? page->Parent() : nullptr;
    return parent ? parent->Get<OptionsDialog>() : nullptr;
}
}  // namespace

void OptionsSubPage::OnStart() {
    if (panel) panel->SetActive(false);
}

bool OptionsSubPage::IsOpen() const {
    return panel && panel->ActiveInHierarchy();
}

void OptionsSubPage::Open() {
    // Opening twice would reset the cursor.
    if (!panel || IsOpen()) return;
    if (OptionsDialog* options = OwnerOf(Object())) options->StepAsideFor(*this);
    marked_ = 0;
    // The press that opened the page must not also press its first row.
    openedFrame_ = engine::Time::FrameCount();
    Refresh();
    panel->SetActive(true);
}

void OptionsSubPage::Close() {
    if (panel) panel->SetActive(false);
}

engine::SceneObject* OptionsSubPage::Marked() const {
    if (marked_ < 0 || marked_ >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<size_t>(marked_)].Get();
}

void OptionsSubPage::MoveCursor(int by) {
    if (rows.empty() || by == 0) return;
    // Only the sign of by counts, and the cursor stops at both ends.
    marked_ = std::clamp(marked_ + (by > 0 ? 1 : -1), 0, static_cast<int>(rows.size()) - 1);
}

void OptionsSubPage::PressCursor() {
    engine::SceneObject* marked = Marked();
    if (auto* b = marked ? marked->Get<engine::Button>() : nullptr; b && b->interactable) b->Press();
    // Redraws after the press, as a button may have changed what a row shows.
    Refresh();
}

void OptionsSubPage::OnFrame() {
    if (!IsOpen()) return;
    if (openedFrame_ != engine::Time::FrameCount()) Navigate();
    PlaceCursor();
}

void OptionsSubPage::Navigate() {
    const kit::MenuKeys keys = kit::MenuKeys::Pressed();
    if (keys.back) return Close();
    if (keys.up) MoveCursor(-1);
    if (keys.down) MoveCursor(1);
    if (keys.accept) PressCursor();
}

void OptionsSubPage::PlaceCursor() {
    if (engine::SceneObject* mark = cursor.Get()) kit::ShowFocusRing(GetWorld(), *mark, Marked(), 8);
}

}  // namespace game
