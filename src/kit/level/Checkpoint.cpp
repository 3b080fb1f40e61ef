/*
 * Respawns a player at an offset from the checkpoint and tells the assigned listeners about it.
 * The level manager assigns the listeners at level start, and a player character entering the
 * trigger makes this the level manager's current checkpoint, which is the one it respawns at.
 */
#include "kit/level/Checkpoint.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/Character.h"
#include "kit/level/LevelManager.h"
#include "kit/level/RespawnListener.h"

namespace kit {

engine::Vec3 Checkpoint::SpawnPosition() const {
    engine::Vec3 p = Object()->Position();
    return {p.x + spawnOffset.x, p.y + spawnOffset.y, p.z};
}

void Checkpoint::SpawnPlayer(Character* player) {
    if (!player) return;
    // The player is moved before the listeners are told, so they see the character already at its
    // new place.
    player->RespawnAt(SpawnPosition(), spawnFacingRight);
    // A listener may unregister itself while being told.
    std::vector<engine::Ref<engine::Behaviour>> told = listeners_;
    for (auto& ref : told)
        if (auto* l = dynamic_cast<RespawnListener*>(ref.Get())) l->OnPlayerRespawn(*this, *player);
}

void Checkpoint::AssignObjectToCheckpoint(engine::Behaviour* listener) {
    // Only behaviours that also implement RespawnListener are stored, which is what the cast in
    // SpawnPlayer relies on.
    if (!listener || !dynamic_cast<RespawnListener*>(listener)) return;
    // Drops references to objects that are gone, then adds the listener only if absent, so
    // assigning twice still gives one call per respawn.
    std::erase_if(listeners_, [](const engine::Ref<engine::Behaviour>& r) { return !r; });
    if (std::find(listeners_.begin(), listeners_.end(), engine::Ref<engine::Behaviour>(listener)) ==
        listeners_.end())
        listeners_.push_back(listener);
}

void Checkpoint::RemoveObjectFromCheckpoint(engine::Behaviour* listener) {
    std::erase_if(listeners_,
                  [&](const engine::Ref<engine::Behaviour>& r) { return !r || r.Get() == listener; });
}

// Counts live references only, since dead ones stay in the list until the next assign or remove.
size_t Checkpoint::AssignedCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](auto& r) { return bool(r); }));
}

void Checkpoint::OnTriggerEntered(engine::Collider& other) {
    Character* c = other.Object()->Get<Character>();
    if (c && c->IsPlayer()) OnReached(*c);
}

void Checkpoint::OnReached(Character&) {
    if (LevelManager* level = LevelManager::Instance(GetWorld())) level->SetCurrentCheckpoint(this);
}

HILT_REGISTER(Checkpoint, engine::Behaviour) {
    t.HILT_FIELD(spawnFacingRight).HILT_FIELD(spawnOffset);
}

}  // namespace kit
