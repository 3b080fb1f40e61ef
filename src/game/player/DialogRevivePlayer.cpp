/*
 * Shows the revive offer and puts the hero back in play for gold or for a rewarded video. Both
 * ways end in RevivePlayer: the gold button pays from the HUD's points text and calls it at once,
 * while the video's reward callback calls it after a delay. A refusal goes to GameManagerCustom
 * first and to the fail dialog if that does not take it. Gold is the current price and goes up
 * with each revive paid in gold.
 */
#include "game/player/DialogRevivePlayer.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/locale/FillIn.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Text.h"
#include "game/ads/AdVideo.h"
#include "game/ads/TambaManager.h"
#include "game/pickups/MargnetItem.h"
#include "game/state/GameCustomEvent.h"
#include "game/state/GameManagerCustom.h"
#include "game/state/Tags.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogManager.h"
#include "game/ui/Toast.h"
#include "kit/camera/CameraFollow.h"
#include "kit/character/Character.h"
#include "kit/events/EventBus.h"
#include "kit/level/LevelManager.h"
#include "kit/managers/GameManager.h"
#include "kit/ui/Hud.h"

namespace game {

HILT_REGISTER(DialogRevivePlayer, engine::Behaviour) {
    t.HILT_FIELD(textGold)
        .HILT_FIELD(textMessage)
        .HILT_FIELD(videoButton)
        .HILT_OP(ButtonShowVideo)
        .HILT_OP(ButtonReviveByGold)
        .HILT_OP(ButtonNo)
        .HILT_OP(RevivePlayer);
}

void DialogRevivePlayer::OnStart() {
    Player = GetWorld().FindByTag(Tags::Player);
    mainCamera = GetWorld().FindByTag("MainCamera");
}

void DialogRevivePlayer::OnEnabled() {
    if (engine::Text* text = textGold.Get()) text->text = std::to_string(Gold);
    if (engine::Text* line = textMessage.Get()) {
        // The original line is kept on the first opening, because ButtonReviveByGold may replace
        // it with the short-of-gold text; every later opening puts it back.
        if (!message_) message_ = line->text;
        line->text = *message_;
    }
    ShowVideoState();
}

void DialogRevivePlayer::OnFrame() {
    ShowVideoState();
}

bool DialogRevivePlayer::VideoReady() {
    const TambaManager* ads = TambaManager::instance.Get();
    // With no ads manager, or while its isFocus is false, no video counts as ready and the button
    // is dimmed. Either of the two reward units is enough otherwise.
    if (!ads || !ads->isFocus) return false;
    auto loaded = [](const std::shared_ptr<services::AdUnit>& ad) { return ad && ad->IsLoaded(); };
    return loaded(ads->rewardInGame) || loaded(ads->rewardX2);
}

void DialogRevivePlayer::ShowVideoState() {
    if (engine::GroupAlpha* group = videoButton.Get()) group->SetAlpha(VideoReady() ? 1.f : kVideoDimmed);
}

std::string DialogRevivePlayer::ShortOfGold(int32_t total, int32_t price) {
    return engine::FillIn("Only {0} gold, a revive costs {1}",
                          {std::to_string(total), std::to_string(price)});
}

std::optional<int32_t> DialogRevivePlayer::ParseGold(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and reports a number too large for int32_t. The check against the
    // end refuses leftovers: "250" gives 250, while "250 g" and "1,200" give nothing.
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
    return value;
}

void DialogRevivePlayer::ButtonShowVideo() {
    // The wrapper is still asked, so that it loads a video for the next press.
    if (!VideoReady())
        if (Toast* toast = Toast::InstanceIfAny()) toast->ShowText(AdVideo::kNotReady);
    if (TambaManager* ads = TambaManager::instance.Get()) {
        // The reward may arrive after this dialog is gone, so the callback holds a Ref and looks
        // the dialog up again instead of using a plain this.
        engine::Ref<DialogRevivePlayer> self(this);
        ads->ShowRewardInGame([self] {
            if (DialogRevivePlayer* dialog = self.Get())
                dialog->CallLater(&DialogRevivePlayer::RevivePlayer, kVideoReviveDelay);
        });
    }
    MargnetItem::isHit = false;
}

void DialogRevivePlayer::ButtonReviveByGold() {
    MargnetItem::isHit = false;
    kit::Hud* hud = kit::Hud::InstanceIfAny();
    engine::Text* pointsText = hud ? hud->pointsText.Get() : nullptr;
    if (!pointsText) return;
    // The gold is read back from the points text; anything but a plain number
    // there must not cost gold or revive.
    std::optional<int32_t> total = ParseGold(pointsText->text);
    if (!total) {
        engine::Log::Warn("DialogRevivePlayer: the points text '", pointsText->text,
                          "' is not a number; no revive");
        return;
    }
    if (*total < Gold) {
        if (engine::Text* line = textMessage.Get()) line->text = ShortOfGold(*total, Gold);
        return;
    }
    // The remainder is worked out before the price goes up, or this revive would cost the next
    // one's price. With 250 in the text and a price of 100, 150 is left.
    int32_t remaining = *total - Gold;
    Gold += kPriceStep;
    if (kit::GameManager* gm = kit::GameManager::Instance()) gm->SetPoints(0);
    // Written after SetPoints, so that the text ends on the remaining gold; the same number goes
    // into the prefs, which keeps the two in step.
    pointsText->text = std::to_string(remaining);
    engine::Prefs::Global().SetInt(UtilsLocal::SUM_COINS, remaining);
    RevivePlayer();
}

void DialogRevivePlayer::ButtonNo() {
    // A true result from GiveUp means the refusal has been dealt with. Without a manager, or on
    // false, the fail dialog is shown.
    if (GameManagerCustom* gm = GameManagerCustom::Instances.Get(); gm && gm->GiveUp()) return;
    if (DialogManager* fail = DialogManager::Of<DialogFail>()) fail->ShowDialog();
}

// A kill area leaves the hero inactive, where a search by tag cannot see it.
engine::SceneObject* DialogRevivePlayer::PlayerObject() {
    if (!Player) Player = GetWorld().FindByTag(Tags::Player);
    if (!Player)
        if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny())
            if (kit::Character* hero = level->FirstPlayer()) Player = hero->Object();
    return Player.Get();
}

void DialogRevivePlayer::RevivePlayer() {
    // The hero is made active and the camera follows again before the event is raised, so
    // listeners meet a hero already back in play.
    if (engine::SceneObject* hero = PlayerObject()) hero->SetActive(true);
    if (!mainCamera) mainCamera = GetWorld().FindByTag("MainCamera");
    if (engine::SceneObject* cam = mainCamera.Get())
        if (auto* follow = cam->Get<kit::CameraFollow>()) follow->SetEnabled(true);
    kit::Raise(GetWorld(), GameCustomEvent(GameCustomEventTypes::PlayerRevive));
}

}  // namespace game
