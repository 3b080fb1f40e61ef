#pragma once
#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// Beside the level's DialogButtons: a level in play pauses, as its pause
// button pauses it, when the window loses the focus or the pad in use is
// pulled out. A level already paused, won, lost or behind a dialog is left
// alone.
class PauseWhenAway : public engine::Behaviour {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnFocus(bool focused) override;

    // True while the hero is in play and nothing stands over the level.
    bool LevelInPlay() const;

private:
    void PauseIfInPlay();
    uint64_t padsLost_ = 0;
};

}  // namespace game
