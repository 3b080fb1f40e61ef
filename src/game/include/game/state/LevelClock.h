#pragma once
#include <cstdint>

#include "game/state/LevelRecords.h"
#include "kit/events/EventListener.h"
#include "kit/events/GameEvent.h"
#include "kit/singleton/Singleton.h"

namespace game {

// The level's own clock and death count (level: a fresh one with every level
// scene). A frame counts while the level is in play: slow time counts in
// full, a pause or a covered game does not, and the clock stops at the win.
// What it counted goes into the save's totals at the win and when the level
// is left.
class LevelClock : public kit::Singleton<LevelClock>, public kit::EventListener<kit::GameEvent> {
public:
    int32_t Frames() const { return frames_; }
    int32_t Deaths() const { return deaths_; }
    bool Stopped() const { return stopped_; }
    // The win's records, once the level is won.
    const WinOutcome* Outcome() const { return won_ ? &outcome_ : nullptr; }

    // Stops the clock and keeps the win in the level's records; the best run's
    // path goes with a new best time.
    void Win(int level, int32_t coins);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnEvent(const kit::GameEvent& event) override;

private:
    void AddToTotals();

    int32_t frames_ = 0, deaths_ = 0;
    int32_t totalledFrames_ = 0, totalledDeaths_ = 0;
    bool stopped_ = false, won_ = false;
    WinOutcome outcome_;
};

}  // namespace game
