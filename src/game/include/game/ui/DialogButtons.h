#pragma once
#include "engine/scene/Component.h"

namespace game {

// What the level's HUD and dialog buttons do: pause and resume through the
// kit's game events (the game manager is the one kept from the first level,
// not an object of this scene), and leaving for another scene. Leaving
// resumes first, so no scene starts with time stopped.
class DialogButtons : public engine::Behaviour {
public:
    static constexpr const char* kWorldMap = "WorldMap";

    void Pause();
    void Resume();
    void Replay();
    void Map();
    // The level after the one being played, or the map after the last one.
    void NextLevel();
};

}  // namespace game
