/*
 * Recolours HUD plates and texts for high contrast, and puts back the look remembered at start
 * when it is off.
 */
#include "game/ui/HudContrast.h"

#include "engine/data/Reflect.h"
#include "game/ui/SightSettings.h"

namespace game {

HILT_REGISTER(HudContrast, engine::Behaviour) {
    t.HILT_FIELD(plates).HILT_FIELD(texts).HILT_FIELD(plateColor).HILT_FIELD(textColor);
}

void HudContrast::OnStart() {
    // A null entry still gets a placeholder, so index i means the same plate in both lists.
    for (const auto& p : plates) plateColors_.push_back(p ? p->color : engine::Color{});
    for (const auto& t : texts) {
        textColors_.push_back(t ? t->color : engine::Color{});
        textShadows_.push_back(t ? t->shadow : false);
    }
    Apply();
}

void HudContrast::Apply() {
    const bool on = SightSettings::HighContrast();
    // Before OnStart has filled the saved colours, this loop does nothing.
    for (size_t i = 0; i < plates.size() && i < plateColors_.size(); ++i)
        if (engine::Image* p = plates[i].Get()) p->color = on ? plateColor : plateColors_[i];
    for (size_t i = 0; i < texts.size() && i < textColors_.size(); ++i)
        if (engine::Text* t = texts[i].Get()) {
            t->color = on ? textColor : textColors_[i];
            t->shadow = on || textShadows_[i];
        }
    applied_ = on;
}

}  // namespace game
