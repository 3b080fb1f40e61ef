/*
 * Shows the knife and star counts that GameManagerCustom holds; it keeps no counts of its own.
 * GameManagerCustom calls the refresh methods after a count changes, and without a manager they
 * leave the HUD as it is.
 */
#include "game/state/GUIManagerCustom.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/GameManagerCustom.h"
#include "kit/ui/TouchButton.h"

namespace game {

HILT_REGISTER(GUIManagerCustom, engine::Behaviour) {
    t.HILT_FIELD(swordText)
        .HILT_FIELD(buttonShotKnife)
        .HILT_FIELD(listStars)
        .HILT_OP(RefreshSwordsItem)
        .HILT_OP(RefreshStarsItem);
}

void GUIManagerCustom::OnStart() {
    // Sets the counts for the new level. ResetItem doesn't touch the HUD, so the refresh has to
    // come after it.
    if (GameManagerCustom* gm = GameManagerCustom::Instances.Get()) gm->ResetItem();
    RefreshSwordsItem();
}

void GUIManagerCustom::RefreshSwordsItem() {
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    if (!gm) return;
    const bool armed = gm->Swords > 0;
    if (engine::SceneObject* knife = buttonShotKnife.Get()) {
        if (auto* image = knife->Get<engine::Image>())
            image->SetColor(armed ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
        // Turning the touch off at zero knives is what keeps ButtonShotKnife, which doesn't look
        // at the count, from spending one too many.
        if (auto* touch = knife->Get<kit::TouchButton>()) touch->SetEnabled(armed);
    }
    if (engine::Text* text = swordText.Get()) text->SetText(std::to_string(gm->Swords));
}

void GUIManagerCustom::RefreshStarsItem() {
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    if (!gm) return;
    // A level may hold more stars than the HUD has slots: those have no slot to grow.
    const int slot = gm->Stars - 1;
    // The second star gives slot 1, so that slot grows; a count of 0 gives -1 and is left alone.
    if (slot < 0 || slot >= static_cast<int>(listStars.size())) return;
    if (engine::SceneObject* star = listStars[slot].Get())
        engine::Tweens::Get().Scale(star, {1, 1, 1}, kStarGrowSeconds).SetEase(engine::Ease::OutBounce);
}

}  // namespace game
