#include "game/state/GameManagerCustom.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scenes.h"
#include "game/pickups/MargnetItem.h"
#include "game/player/CharacterDead.h"
#include "game/player/CheckPointPlus.h"
#include "game/player/DialogRevivePlayer.h"
#include "game/state/Counter.h"
#include "game/state/GUIManagerCustom.h"
#include "game/state/LevelClock.h"
#include "game/state/LevelKeys.h"
#include "game/state/TypeLookup.h"
#include "game/state/UtilsLocal.h"
#include "game/ui/DialogFail.h"
#include "game/ui/DialogManager.h"
#include "game/ui/DialogPause.h"
#include "game/ui/DialogVictory.h"
#include "kit/character/Character.h"
#include "kit/health/Health.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"
#include "kit/tools/DebugLog.h"
#include "kit/ui/Hud.h"
#include "services/levelselect/LevelProfile.h"

namespace game {

HILT_REGISTER(GameManagerCustom, kit::GameManager) {
    t.HILT_FIELD(Swords)
        .HILT_FIELD(Stars)
        .HILT_FIELD(currentLevel)
        .HILT_OP(ResetItem)
        .HILT_OP(SetSword)
        .HILT_OP(AddSword)
        .HILT_OP(AddStar);
}

namespace {
void Show(DialogManager* dialog) {
    if (dialog) dialog->ShowDialog();
}
void Exit(DialogManager* dialog) {
    if (dialog) dialog->ExitDialog();
}
int SceneLoads() {
    return engine::Scenes::Get().LoadCount();
}
}  // namespace

void GameManagerCustom::OnCreate() {
    GameManagerCustom* existing = Instances.Get();
    if (existing && existing != this) {
        // Hears nothing while it waits to go.
        SetEnabled(false);
        GetWorld().Destroy(Object());
        return;
    }
    Instances = this;
    SetInstance(GetWorld(), this);
    GetWorld().KeepAcrossLoads(Object());
}

void GameManagerCustom::OnStart() {
    kit::GameManager::OnStart();
    kit::DebugLog::LogTime("new game manager");
    TypeLookup::Call(TypeLookup::FindInScene(olderAdsType), "RequestIntertisial0");
    kit::DebugLog::LogTime(LevelKeys::ProfileEntry(currentLevel));
}

void GameManagerCustom::OnEnabled() {
    kit::GameManager::OnEnabled();
    kit::ListenTo<GameItemsEvent, GameCustomEvent>(GetWorld(), this);
}

void GameManagerCustom::OnDisabled() {
    kit::GameManager::OnDisabled();
    kit::StopListeningTo<GameItemsEvent, GameCustomEvent>(GetWorld(), this);
}

void GameManagerCustom::ResetItem() {
    Stars = 0;
    currentLevel = LevelKeys::LevelFromBuildIndex(engine::Scenes::Get().ActiveIndex());
    Swords = currentLevel == kSpecialLevel ? 0 : kStartSwords;
}

void GameManagerCustom::SetSword(int swords) {
    Swords = swords;
    if (GUIManagerCustom* hud = GUIManagerCustom::InstanceIfAny()) hud->RefreshSwordsItem();
}

void GameManagerCustom::AddSword(int swordtoAdd) {
    Swords = SaturatingAdd(Swords, swordtoAdd);
    if (GUIManagerCustom* hud = GUIManagerCustom::InstanceIfAny()) hud->RefreshSwordsItem();
}

void GameManagerCustom::AddStar(int starstoAdd) {
    Stars = SaturatingAdd(Stars, starstoAdd);
    if (GUIManagerCustom* hud = GUIManagerCustom::InstanceIfAny()) hud->RefreshStarsItem();
}

void GameManagerCustom::OnEvent(const GameItemsEvent& event) {
    switch (event.itemsType) {
        case ItemsType::Star:
            AddStar(event.NumberItems);
            break;
        case ItemsType::Sword:
            AddSword(event.NumberItems);
            break;
    }
}

void GameManagerCustom::OnEvent(const kit::GameEvent& event) {
    switch (event.eventType) {
        case kit::GameEventType::LevelEnd:
            // A level ends once: a second end would pay its gold twice.
            if (levelEnded_ || levelEndHeld_) break;
            // A boss's last volley, or a knife still in flight, can make the
            // win and the hero's death cross: the win waits for the player's
            // choice in the revive dialog, and stands whichever it is.
            if (!heroDown_)
                LevelEnd();
            else if (gaveUp_)
                TakeHeldWin();
            else
                levelEndHeld_ = true;
            break;
        case kit::GameEventType::Pause:
            Pause(kit::PauseMethod::PauseMenu);
            break;
        case kit::GameEventType::UnPause:
            UnPause(kit::PauseMethod::PauseMenu);
            ReleasePausedCharacters();
            break;
        case kit::GameEventType::PlayerDeath:
            // Hit after the win: the victory stands and nothing else opens.
            if (levelEnded_) break;
            heroDown_ = true;
            StartSequence(DelayShowLevelFail());
            break;
        default:
            break;
    }
}

// The one place a level's own state is reset, at every level start (the HUD
// calls it). What else outlives a scene load and how it starts a level:
// the scene loader starts the physics steps and the level's random draws
// afresh; the input lets go of what the old scene's buttons held, and a
// script's next group of what the script held; the kit's part below clears
// points, time scale, pause flags and pending calls; the knives, stars and
// level number come from ResetItem. The ground test's result is kept across
// loads and written by the first physics step; the save, the settings, the
// configuration's links and the ad and sound managers live for the session.
void GameManagerCustom::Reset() {
    kit::GameManager::Reset();
    // A magnet still pulling when the last level ended would go on pulling in
    // this one, a replay of the same level included.
    MargnetItem::isHit = false;
    pauseSceneLoad_ = -1;
    heroDown_ = false;
    gaveUp_ = false;
    levelEndHeld_ = false;
    levelEnded_ = false;
}

bool GameManagerCustom::GiveUp() {
    if (!levelEndHeld_) {
        gaveUp_ = true;
        return false;
    }
    Exit(DialogManager::Of<DialogRevivePlayer>());
    TakeHeldWin();
    return true;
}

void GameManagerCustom::TakeHeldWin() {
    Exit(DialogManager::Of<DialogFail>());
    levelEndHeld_ = false;
    LevelEnd();
}

void GameManagerCustom::OnEvent(const GameCustomEvent& event) {
    if (event.EventType == GameCustomEventTypes::PlayerRevive) RevivePlayer();
}

void GameManagerCustom::LevelEnd() {
    levelEnded_ = true;
    // The winner is out of play: a boss's last volleys still fly, but no
    // longer hurt the hero standing behind the victory dialog.
    if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny())
        for (auto& p : level->Players())
            if (kit::Character* c = p.Get())
                if (auto* health = c->Object()->Get<kit::Health>()) health->invulnerable = true;
    UnlockLevel();
    if (LevelClock* clock = LevelClock::InstanceIfAny()) clock->Win(currentLevel, points);
    engine::Prefs& prefs = engine::Prefs::Global();
    int32_t gold = prefs.GetInt(UtilsLocal::SUM_COINS);
    int32_t total = SaturatingAdd(gold, currentLevel == kSpecialLevel ? kSpecialLevelGold : points);
    prefs.SetInt(UtilsLocal::LEVELCURRENT, currentLevel);
    prefs.SetInt(UtilsLocal::SUM_COINS, total);
    Show(DialogManager::Of<DialogVictory>());
}

void GameManagerCustom::UnlockLevel() {
    const std::string entry = LevelKeys::ProfileEntry(currentLevel);
    services::LevelProfile::SetCompleted(entry, true);
    if (currentLevel == kSpecialLevel) Stars = kProfileStars;
    // The profile and the saved stars hold three at most; a level with more star
    // pickups than that counts as three.
    const int32_t kept = std::min<int32_t>(Stars, kProfileStars);
    for (int i = 1; i <= kept; ++i) services::LevelProfile::SetBool(entry, "star_" + std::to_string(i), true);
    engine::Prefs::Global().SetInt(LevelKeys::StarKey(currentLevel), kept);
}

engine::Sequence GameManagerCustom::DelayShowLevelFail() {
    const int loads = SceneLoads();
    co_await engine::WaitSeconds(kFailDialogDelay);
    // The level the player died in is gone: nothing to offer.
    if (SceneLoads() != loads) co_return;
    kit::LevelManager* level = kit::LevelManager::InstanceIfAny();
    if (level && level->CurrentCheckpoint()) {
        Show(DialogManager::Of<DialogRevivePlayer>());
    } else if (levelEndHeld_) {
        TakeHeldWin();
    } else {
        gaveUp_ = true;
        Show(DialogManager::Of<DialogFail>());
    }
}

void GameManagerCustom::RevivePlayer() {
    Exit(DialogManager::Of<DialogRevivePlayer>());
    kit::LevelManager* level = kit::LevelManager::InstanceIfAny();
    kit::Character* player = level ? level->FirstPlayer() : nullptr;
    if (player) {
        player->movementState.ChangeState(kit::MovementStates::Idle);
        if (auto* dead = player->FindAbility<CharacterDead>()) dead->StopAnimation();
        if (kit::Checkpoint* checkpoint = level->CurrentCheckpoint()) checkpoint->SpawnPlayer(player);
    }
    if (CheckPointPlus* effects = CheckPointPlus::InstanceIfAny()) effects->EnableEffectRevive();
    heroDown_ = false;
    gaveUp_ = false;
    if (levelEndHeld_) {
        levelEndHeld_ = false;
        LevelEnd();
    }
}

void GameManagerCustom::Pause(kit::PauseMethod pauseMethod) {
    if (engine::Time::TimeScale() > 0) {
        paused = true;
        if (pauseMethod == kit::PauseMethod::PauseMenu && kit::Hud::InstanceIfAny()) {
            Show(DialogManager::Of<DialogPause>());
            // One stop per pause: a second request in the opening half second must
            // not stack a second zero scale that one resume cannot undo.
            if (!IsPausePending()) {
                pauseSceneLoad_ = SceneLoads();
                CallLater(&GameManagerCustom::SetPause, kPauseDelay);
            }
            pauseMenuOpen = true;
        }
    } else {
        UnPause(kit::PauseMethod::PauseMenu);
    }
    if (kit::LevelManager* level = kit::LevelManager::InstanceIfAny()) level->ToggleCharacterPause();
}

// UnPause itself leaves the characters alone (a second pause request calls it
// and then toggles them back), so a resume from the dialog hands back the
// characters that the pause held; otherwise the hero would stay frozen, even in
// mid-air, for the rest of the level.
void GameManagerCustom::ReleasePausedCharacters() {
    kit::LevelManager* level = kit::LevelManager::InstanceIfAny();
    if (!level) return;
    for (auto& p : level->Players())
        if (kit::Character* c = p.Get();
            c && c->conditionState.CurrentState() == kit::CharacterConditions::Paused)
            c->TogglePause();
}

void GameManagerCustom::SetPause() {
    if (SceneLoads() != pauseSceneLoad_) return;  // the paused level is gone
    SetTimeScale(0);
}

void GameManagerCustom::UnPause(kit::PauseMethod) {
    // A resume within the opening half second calls off the stop; as time was
    // never stopped, there is no stored scale to bring back.
    const bool stopPending = IsPausePending();
    CancelCall(&GameManagerCustom::SetPause);
    Exit(DialogManager::Of<DialogPause>());
    if (!stopPending) ResetTimeScale();
    paused = false;
}

}  // namespace game
