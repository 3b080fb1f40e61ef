#pragma once
#include "engine/scene/Component.h"

namespace game {

// The back key: from the world map to the menu, elsewhere out of the game.
// It acts once per press, and not on a press carried over from the scene
// before, so leaving the map with a held key does not also quit the menu.
class QuitGame : public engine::Behaviour {
public:
    static constexpr const char* kMenu = "Menu";

    void OnStart() override;
    void OnFrame() override;

    void BackMenu();

private:
    bool armed_ = false;  // the key has been up since this scene started
};

}  // namespace game
