/*
 * Steps or flips one stored choice per operation, then rewrites the page from the stores. The
 * labels keep no state of their own: Refresh reads the locale, SightSettings and GhostRunner
 * again, so the page shows what was really kept. Opening, closing and the cursor come from
 * OptionsSubPage, which also calls Refresh when the page opens and after a press.
 */
#include "game/ui/DisplayOptions.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/locale/Locale.h"
#include "game/ghost/GhostRunner.h"
#include "game/ui/HudContrast.h"
#include "game/ui/SightSettings.h"

namespace game {

HILT_REGISTER(DisplayOptions, OptionsSubPage) {
    t.HILT_FIELD(languageText)
        .HILT_FIELD(textSizeText)
        .HILT_FIELD(highContrastText)
        .HILT_FIELD(reducedMotionText)
        .HILT_FIELD(shapeMarksText)
        .HILT_FIELD(ghostText)
        .HILT_OP(NextLanguage)
        .HILT_OP(NextTextSize)
        .HILT_OP(ToggleHighContrast)
        .HILT_OP(ToggleReducedMotion)
        .HILT_OP(ToggleShapeMarks)
        .HILT_OP(ToggleGhost);
}

namespace {
// A null label is skipped, and an equal text is left unwritten.
void Show(engine::Text* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}
const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}
}  // namespace

void DisplayOptions::NextLanguage() {
    engine::Locale& locale = engine::Locale::Of(GetWorld());
    const auto& all = engine::Languages();
    size_t at = 0;
    while (at < all.size() && all[at].code != locale.Current().code) ++at;
    // The remainder wraps the last language to the first: with three, index 2 gives (2 + 1) % 3 =
    // 0.
    locale.ChooseAndStore(GetWorld(), all[(at + 1) % all.size()].code);
    Refresh();
}

void DisplayOptions::NextTextSize() {
    SightSettings::SetTextSize(SightSettings::NextTextSize(SightSettings::TextSize()));
    Refresh();
}

void DisplayOptions::ToggleHighContrast() {
    SightSettings::SetHighContrast(!SightSettings::HighContrast());
    // The HUD keeps its colours until told, so a live one is recoloured at once; without one there
    // is nothing to update.
    if (HudContrast* hud = HudContrast::InstanceIfAny()) hud->Apply();
    Refresh();
}

void DisplayOptions::ToggleReducedMotion() {
    SightSettings::SetReducedMotion(!SightSettings::ReducedMotion());
    Refresh();
}

void DisplayOptions::ToggleShapeMarks() {
    SightSettings::SetShapeMarks(!SightSettings::ShapeMarks());
    Refresh();
}

void DisplayOptions::ToggleGhost() {
    GhostRunner::SetShown(!GhostRunner::Shown());
    Refresh();
}

void DisplayOptions::Refresh() {
    Show(languageText.Get(), engine::Locale::Of(GetWorld()).Current().ownName);
    Show(textSizeText.Get(), std::to_string(SightSettings::TextSize()) + "%");
    Show(highContrastText.Get(), OnOff(SightSettings::HighContrast()));
    Show(reducedMotionText.Get(), OnOff(SightSettings::ReducedMotion()));
    Show(shapeMarksText.Get(), OnOff(SightSettings::ShapeMarks()));
    Show(ghostText.Get(), OnOff(GhostRunner::Shown()));
}

}  // namespace game
