#pragma once
#include "services/levelselect/IconActivation.h"

namespace game {

// The map's tap on a level icon: a locked one does nothing, an open one shows
// the briefing of the level its number label names.
class QuestActivation : public services::IconActivation {
public:
    void Activate(services::LevelIcon& icon) override;
};

}  // namespace game
