/*
 * Keeps the score, the time scale and the pause state, and changes them through direct calls,
 * scene ops or events. Event handlers only translate an event into one of the public calls. Slow
 * time and pausing share one stack of earlier time scales, so each change of scale needs a
 * matching reset to bring back the one before. Score changes and pauses are passed on to the Hud
 * and LevelManager when the world has them; neither is created for it.
 */
#include "kit/managers/GameManager.h"

#include "engine/core/Time.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "kit/level/LevelManager.h"
#include "kit/ui/Hud.h"

namespace kit {

void GameManager::OnStart() {
    GetWorld().GetProject().targetFrameRate = targetFrameRate;
    timeScales_.clear();
}

// The event types here and in OnDisabled must stay the same list, or a disabled manager would go
// on receiving some of them.
void GameManager::OnEnabled() {
    ListenTo<GameEvent, PointsEvent, TimeScaleEvent, GeneralEvent>(GetWorld(), this);
}
void GameManager::OnDisabled() {
    StopListeningTo<GameEvent, PointsEvent, TimeScaleEvent, GeneralEvent>(GetWorld(), this);
}

// The total changes before the Hud is told, since RefreshPoints reads it from here. Nothing clamps
// it, so a negative amount subtracts.
void GameManager::AddPoints(int amount) {
    points += amount;
    if (Hud* hud = Hud::InstanceIfAny(GetWorld())) hud->RefreshPoints();
}

void GameManager::SetPoints(int value) {
    points = value;
    if (Hud* hud = Hud::InstanceIfAny(GetWorld())) hud->RefreshPoints();
}

// Saves the scale in force, not the new one. From 1, slowing to 0.5 and then pausing at 0 leaves
// 1, 0.5 on the stack; two resets give 0.5, then 1.
void GameManager::SetTimeScale(float scale) {
    timeScales_.push_back(engine::Time::TimeScale());
    engine::Time::SetTimeScale(scale);
}

void GameManager::ResetTimeScale() {
    // With nothing saved, time returns to normal speed.
    float back = 1;
    if (!timeScales_.empty()) {
        back = timeScales_.back();
        timeScales_.pop_back();
    }
    engine::Time::SetTimeScale(back);
}

void GameManager::Reset() {
    // A slow-time reset still counting from the last level must not undo a
    // pause, or a slow time, of this one.
    StopAllSequences();
    CancelAllCalls();
    points = 0;
    timeScales_.clear();
    engine::Time::SetTimeScale(1);
    paused = false;
    pauseMenuOpen = false;
    if (Hud* hud = Hud::InstanceIfAny(GetWorld())) hud->RefreshPoints();
}

void GameManager::Pause(PauseMethod pauseMethod) {
    // The running time scale decides, not the paused flag: a second Pause while time stands still
    // resumes instead.
    if (engine::Time::TimeScale() > 0) {
        paused = true;
        if (pauseMethod == PauseMethod::PauseMenu) {
            if (Hud* hud = Hud::InstanceIfAny(GetWorld())) hud->SetPause(true);
            pauseMenuOpen = true;
        }
        SetTimeScale(0);
        if (LevelManager* level = LevelManager::InstanceIfAny(GetWorld())) level->ToggleCharacterPause();
    } else {
        UnPause(pauseMethod);
    }
}

// The method is ignored; pauseMenuOpen tells whether there is a pause screen to hide.
void GameManager::UnPause(PauseMethod) {
    ResetTimeScale();
    paused = false;
    if (pauseMenuOpen) {
        if (Hud* hud = Hud::InstanceIfAny(GetWorld())) hud->SetPause(false);
        pauseMenuOpen = false;
    }
    if (LevelManager* level = LevelManager::InstanceIfAny(GetWorld())) level->ToggleCharacterPause();
}

void GameManager::OnEvent(const GameEvent& event) {
    switch (event.eventType) {
        case GameEventType::Pause:
            Pause(PauseMethod::PauseMenu);
            break;
        case GameEventType::UnPause:
            UnPause(PauseMethod::PauseMenu);
            break;
        default:
            break;
    }
}

void GameManager::OnEvent(const PointsEvent& event) {
    if (event.method == PointsMethod::Add)
        AddPoints(event.points);
    else if (event.method == PointsMethod::Set)
        SetPoints(event.points);
}

void GameManager::OnEvent(const TimeScaleEvent& event) {
    if (event.method == TimeScaleMethod::Set) {
        SetTimeScale(event.timeScale);
        // A duration of 0 or less starts no timer, so the scale holds until something else resets
        // it.
        if (event.duration > 0) StartSequence(ResetTimeScaleAfter(event.duration));
    } else if (event.method == TimeScaleMethod::Reset) {
        ResetTimeScale();
    }
}

void GameManager::OnEvent(const GeneralEvent&) {}

engine::Sequence GameManager::ResetTimeScaleAfter(float realSeconds) {
    // Waits in real time, because a wait in game time would stretch with the slowdown it is meant
    // to end.
    co_await engine::WaitRealSeconds(realSeconds);
    ResetTimeScale();
}

HILT_REGISTER(GameManager, engine::Behaviour) {
    t.HILT_FIELD(targetFrameRate)
        .HILT_FIELD(points)
        .HILT_FIELD(paused)
        .HILT_FIELD(pauseMenuOpen)
        .Op("Pause", &GameManager::PauseOp)
        .Op("UnPause", &GameManager::UnPauseOp)
        .HILT_OP(SetTimeScale)
        .HILT_OP(ResetTimeScale)
        .HILT_OP(AddPoints)
        .HILT_OP(SetPoints)
        .HILT_OP(Reset);
}

}  // namespace kit
