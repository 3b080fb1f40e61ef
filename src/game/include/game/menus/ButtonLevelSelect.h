#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Goes to a named level or plays the current one again; every other press
// or so (a fair draw each time) also asks for an interstitial.
class ButtonLevelSelect : public engine::Behaviour {
public:
    std::string LevelName;

    virtual void GoToLevel();
    virtual void RestartLevel();

private:
    void MaybeShowInterstitial();
};

}  // namespace game
