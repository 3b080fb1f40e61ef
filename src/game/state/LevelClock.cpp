/*
 * Counts the frames played and the deaths in a level, and on a win hands both to LevelRecords.
 * Play totals are added at the win and again on destruction, so a level left unfinished counts
 * too.
 */
#include "game/state/LevelClock.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/prefs/Prefs.h"
#include "game/ghost/GhostRecorder.h"
#include "kit/managers/GameManager.h"

namespace game {

HILT_REGISTER(LevelClock, engine::Behaviour) {}

void LevelClock::OnEnabled() {
    kit::ListenTo<kit::GameEvent>(GetWorld(), this);
}

void LevelClock::OnDisabled() {
    kit::StopListeningTo<kit::GameEvent>(GetWorld(), this);
}

void LevelClock::OnFrame() {
    if (stopped_ || engine::Time::DeltaTime() <= 0) return;
    const kit::GameManager* gm = kit::GameManager::InstanceIfAny();
    // The paused flag is set as soon as a pause is asked for, while time stops only after a delay;
    // this check covers the gap.
    if (gm && gm->paused) return;
    ++frames_;
}

void LevelClock::OnEvent(const kit::GameEvent& event) {
    if (event.eventType == kit::GameEventType::PlayerDeath && !stopped_) ++deaths_;
}

void LevelClock::Win(int level, int32_t coins) {
    if (won_) return;
    stopped_ = won_ = true;
    engine::Prefs& prefs = engine::Prefs::Global();
    outcome_ = LevelRecords::StoreWin(prefs, level, frames_, deaths_, coins);
    if (outcome_.NewBestTime())
        if (const GhostRecorder* recorder = GhostRecorder::InstanceIfAny()) recorder->Keep(prefs, level);
    AddToTotals();
}

// Adds only what is new since the last call: a win at 1800 frames adds 1800, and the later
// destruction adds 0.
void LevelClock::AddToTotals() {
    LevelRecords::AddPlayed(engine::Prefs::Global(), frames_ - totalledFrames_, deaths_ - totalledDeaths_);
    totalledFrames_ = frames_;
    totalledDeaths_ = deaths_;
}

void LevelClock::OnDestroyed() {
    AddToTotals();
}

}  // namespace game
