#pragma once
#include "engine/scene/Component.h"

namespace game {

// Outbound links: rating the game, its social page, another game.
class ButtonManager : public engine::Behaviour {
public:
    void ButtonRate();
    void ButtonFacebook();
    void ButtonNewGame();
};

}  // namespace game
