#pragma once
#include <vector>

#include "engine/sched/Sequence.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"
#include "kit/events/GeneralEvent.h"
#include "kit/events/PointsEvent.h"
#include "kit/events/TimeScaleEvent.h"
#include "kit/managers/PauseMethod.h"
#include "kit/singleton/PersistentSingleton.h"

namespace kit {

// The game's state across scenes: the level's points, the paused flags, the
// stack of time scales and the target frame rate. It hears the game, points,
// time-scale and general events while enabled.
class GameManager : public PersistentSingleton<GameManager>,
                    public EventListener<GameEvent>,
                    public EventListener<PointsEvent>,
                    public EventListener<TimeScaleEvent>,
                    public EventListener<GeneralEvent> {
public:
    int targetFrameRate = 300;  // session
    // Level: reset by Reset() at every level start.
    int points = 0;
    bool paused = false;
    bool pauseMenuOpen = false;

    // Points changed here refresh the HUD's points text.
    void AddPoints(int amount);
    void SetPoints(int value);
    // Stores the scale in force, then sets the new one.
    void SetTimeScale(float scale);
    // The stored scale comes back; 1 when none is stored.
    void ResetTimeScale();
    size_t StoredTimeScales() const { return timeScales_.size(); }
    // Called at the start of every level: points 0, time scale 1 (nothing
    // stored), not paused, and nothing left pending from the last level.
    virtual void Reset();

    virtual void Pause(PauseMethod pauseMethod);
    virtual void UnPause(PauseMethod pauseMethod);
    // Op forms for UI buttons (the pause menu).
    void PauseOp() { Pause(PauseMethod::PauseMenu); }
    void UnPauseOp() { UnPause(PauseMethod::PauseMenu); }

    void OnEvent(const GameEvent& event) override;
    void OnEvent(const PointsEvent& event) override;
    void OnEvent(const TimeScaleEvent& event) override;
    void OnEvent(const GeneralEvent& event) override;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

protected:
    virtual engine::Sequence ResetTimeScaleAfter(float realSeconds);

private:
    std::vector<float> timeScales_;  // level
};

}  // namespace kit
