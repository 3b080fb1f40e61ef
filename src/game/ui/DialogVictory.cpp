/*
 * Plays the victory dialog: the time line at once, then after a short wait the earned stars one by
 * one, and last the buttons. EffectStars grows one star, and the end of its tween calls
 * EffectStars1, which moves the index i on and starts the next. The special level shows a flat
 * reward in place of stars.
 */
#include "game/ui/DialogVictory.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/state/GameManagerCustom.h"
#include "game/state/LevelClock.h"
#include "kit/audio/SoundManager.h"

namespace game {

HILT_REGISTER(DialogVictory, engine::Behaviour) {
    t.HILT_FIELD(listStars)
        .HILT_FIELD(listButtons)
        .HILT_FIELD(starFX)
        .HILT_FIELD(starSlots)
        .HILT_FIELD(textMessage)
        .HILT_FIELD(timeText);
}

namespace {
int32_t StarsOfLevel() {
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    return gm ? gm->Stars : 0;
}
}  // namespace

void DialogVictory::OnEnabled() {
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    if (gm && gm->currentLevel == GameManagerCustom::kSpecialLevel) ShowFlatReward();
    ShowTime();
    StartSequence(ShowEffectStars());
}

void DialogVictory::ShowFlatReward() {
    if (engine::SceneObject* slots = starSlots.Get()) slots->SetActive(false);
    if (engine::Text* line = textMessage.Get())
        line->SetText(FlatRewardLine(GameManagerCustom::kSpecialLevelGold));
}

void DialogVictory::ShowTime() {
    engine::Text* line = timeText.Get();
    if (!line) return;
    // GameManagerCustom::LevelEnd calls the clock's Win before it shows this dialog, so the
    // outcome is stored by then. With no outcome the line is left blank.
    const LevelClock* clock = LevelClock::InstanceIfAny();
    const WinOutcome* win = clock ? clock->Outcome() : nullptr;
    line->SetText(win ? LevelRecords::VictoryLine(*win) : "");
}

engine::Sequence DialogVictory::ShowEffectStars() {
    co_await engine::WaitSeconds(kOpenWait);
    GameManagerCustom* gm = GameManagerCustom::Instances.Get();
    if (gm && gm->currentLevel == GameManagerCustom::kSpecialLevel) {
        RevealButtons();
        co_return;
    }
    EffectStars();
}

void DialogVictory::Grow(engine::SceneObject* object, bool thenNext) {
    auto tween =
        engine::Tweens::Get().Scale(object, {1, 1, 1}, kGrowSeconds).SetEase(engine::Ease::OutBounce);
    if (!thenNext) return;
    // The tween can outlast the dialog; the Ref is tested in the callback so that a destroyed
    // dialog is not called.
    engine::Ref<DialogVictory> self = this;
    tween.SetOnComplete([self] {
        if (self) self->EffectStars1();
    });
}

// With two stars, i runs 0, 1, 2: two stars grow, then the call at 2 returns here and EffectButton
// reveals the buttons. With none, the buttons come at once and no tween starts.
void DialogVictory::EffectStars() {
    const int32_t stars = StarsOfLevel();
    if (stars == 0) RevealButtons();
    if (i >= stars) return;
    engine::SceneObject* star = i < static_cast<int32_t>(listStars.size()) ? listStars[i].Get() : nullptr;
    if (!star) {
        // More stars than images: the reveal ends with the images there are.
        RevealButtons();
        return;
    }
    star->SetActive(true);
    if (kit::SoundManager* sound = kit::SoundManager::Instance())
        sound->PlaySound(starFX, Object()->Position());
    Grow(star, true);
}

void DialogVictory::EffectStars1() {
    ++i;
    EffectStars();
    EffectButton();
}

void DialogVictory::EffectButton() {
    const int32_t stars = StarsOfLevel();
    if (i == stars || stars == 0) RevealButtons();
}

void DialogVictory::RevealButtons() {
    // Only the first two entries are grown; a shorter list or an empty entry is tolerated.
    for (size_t b = 0; b < 2 && b < listButtons.size(); ++b)
        if (engine::SceneObject* button = listButtons[b].Get()) Grow(button, false);
}

}  // namespace game
