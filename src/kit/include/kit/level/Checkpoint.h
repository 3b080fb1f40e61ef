#pragma once
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kit {

class Character;

// A respawn point. It becomes the level manager's current checkpoint when a
// player character enters its trigger, puts the player back on it, and tells
// the objects registered with it.
class Checkpoint : public engine::Behaviour {
public:
    bool spawnFacingRight = true;
    engine::Vec2 spawnOffset{0, 0};

    engine::Vec3 SpawnPosition() const;
    // Restores the character here, then tells every registered object.
    virtual void SpawnPlayer(Character* player);
    // The object (a RespawnListener behaviour) is told at every spawn here.
    void AssignObjectToCheckpoint(engine::Behaviour* listener);
    void RemoveObjectFromCheckpoint(engine::Behaviour* listener);
    size_t AssignedCount() const;

    void OnTriggerEntered(engine::Collider& other) override;

protected:
    // A player character reached the checkpoint.
    virtual void OnReached(Character& player);

private:
    std::vector<engine::Ref<engine::Behaviour>> listeners_;
};

}  // namespace kit
