#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/OptionsSubPage.h"

namespace game {

// The options' page for the language, sight and comfort, and the ghost of
// the best run: text size, high-contrast HUD, reduced motion, shape marks.
// Every change is stored at once.
class DisplayOptions : public OptionsSubPage {
public:
    engine::Ref<engine::Text> languageText;  // the language in its own name
    engine::Ref<engine::Text> textSizeText;
    engine::Ref<engine::Text> highContrastText;
    engine::Ref<engine::Text> reducedMotionText;
    engine::Ref<engine::Text> shapeMarksText;
    engine::Ref<engine::Text> ghostText;

    // The next shipped language, stored for the next start.
    void NextLanguage();
    // 100% -> 125% -> 150% -> 100%.
    void NextTextSize();
    void ToggleHighContrast();
    void ToggleReducedMotion();
    void ToggleShapeMarks();
    void ToggleGhost();

protected:
    void Refresh() override;
};

}  // namespace game
