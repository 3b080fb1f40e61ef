#pragma once

namespace kit {

class Character;
class Checkpoint;

// Behaviours that want to hear when the player respawns at a checkpoint they
// are registered with also derive from this.
class RespawnListener {
public:
    virtual ~RespawnListener() = default;
    virtual void OnPlayerRespawn(Checkpoint& checkpoint, Character& player) = 0;
};

}  // namespace kit
