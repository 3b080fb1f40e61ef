#pragma once
#include "game/state/Multicast.h"
#include "game/state/SceneSingleton.h"

namespace game {

using OnDelegateHandeLevelMap = Multicast<bool>;
using OnDelegateLevel = Multicast<>;

// Static callback hub: dialogs tell the world map to stop or resume taking touches.
class DelegateManager : public SceneSingleton<DelegateManager> {
public:
    static inline OnDelegateHandeLevelMap dlgHandleLevelMap;
    static inline OnDelegateLevel dlgStart;

    void HandleLevelMap(bool state);
    void StartLevel();
};

}  // namespace game
