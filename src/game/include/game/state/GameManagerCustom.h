#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/sched/Sequence.h"
#include "game/state/GameCustomEvent.h"
#include "game/state/GameItemsEvent.h"
#include "kit/events/EventListener.h"
#include "kit/managers/GameManager.h"

namespace game {

// The level being played: knives, stars and level number, and what happens at
// level end, death, revive and pause. The first one persists; later ones
// remove themselves.
//
// It outlives every level, so each field says whether it belongs to the
// session or to one level; the level kind is reset in one place, Reset(),
// which the HUD calls at the start of every level.
class GameManagerCustom : public kit::GameManager,
                          public kit::EventListener<GameItemsEvent>,
                          public kit::EventListener<GameCustomEvent> {
public:
    static inline engine::Ref<GameManagerCustom> Instances;  // session

    static constexpr int kSpecialLevel = 20;
    static constexpr int kSpecialLevelGold = 500;
    static constexpr int kStartSwords = 3;
    static constexpr int kProfileStars = 3;
    static constexpr float kPauseDelay = 0.5f;
    static constexpr float kFailDialogDelay = 1.5f;

    // The older ad component, reached by its registered name.
    static inline std::string olderAdsType = "AdsVideoManager";

    // Level: set by ResetItem() at every level start.
    int32_t Swords = kStartSwords;
    int32_t Stars = 0;
    int32_t currentLevel = 0;

    void ResetItem();
    virtual void SetSword(int swords);
    virtual void AddSword(int swordtoAdd);
    virtual void AddStar(int starstoAdd);

    void Reset() override;
    // The revive dialog's "no": true when the level was already won while the
    // hero was down, so the win is shown instead of the fail dialog.
    bool GiveUp();

    void Pause(kit::PauseMethod pauseMethod) override;
    void UnPause(kit::PauseMethod pauseMethod) override;

    using kit::GameManager::OnEvent;
    // Declaring OnEvent in this class hides inherited overloads of that name; the using line keeps
    // the kit manager's own ones reachable.
    void OnEvent(const kit::GameEvent& event) override;
    void OnEvent(const GameCustomEvent& event) override;
    void OnEvent(const GameItemsEvent& event) override;

    void OnCreate() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Asks the scheduler itself, so there is no separate flag to keep in step with the waiting
    // call.
    bool IsPausePending() const { return IsCallPending(&GameManagerCustom::SetPause); }

private:
    void ReleasePausedCharacters();
    void SetPause();
    void UnlockLevel();
    void LevelEnd();
    void RevivePlayer();
    engine::Sequence DelayShowLevelFail();

    void TakeHeldWin();

    // Level: cleared by Reset().
    int pauseSceneLoad_ = -1;
    bool heroDown_ = false;      // dead and not yet revived
    bool gaveUp_ = false;        // the fail dialog is up
    bool levelEndHeld_ = false;  // won while down: shown once the player decides
    bool levelEnded_ = false;
};

}  // namespace game
