/*
 * Counts down the hits a block has left and spawns its content on each one. A trigger contact from
 * below by an object with a CharacterController leads to Hit, which uses one up and raises a flag
 * that the next frame passes to the animator and clears. A checkpoint's respawn call can refill
 * the count.
 */
#include "kit/items/HitBlock.h"

#include "engine/anim/Animator.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kit/character/CharacterController.h"

namespace kit {

void HitBlock::OnStart() {
    numberOfHitsLeft = numberOfAllowedHits;
    animator = Object()->Get<engine::Animator>();
}

void HitBlock::OnTriggerEntered(engine::Collider& other) {
    if (numberOfHitsLeft <= 0) return;
    engine::SceneObject* o = other.Object();
    if (!o || !o->Get<CharacterController>()) return;
    // Compares the two objects' positions, not their collider edges: equal heights do not count as
    // a hit.
    if (o->Position().y < Object()->Position().y) Hit();
}

void HitBlock::OnTriggerLeft(engine::Collider&) {}

void HitBlock::Hit() {
    hit = true;
    --numberOfHitsLeft;
    SpawnContent();
}

void HitBlock::SpawnContent() {
    const engine::Template* t = spawnedObject.Get();
    if (!t) return;
    engine::Vec3 p = Object()->Position();
    engine::SceneLoader::Instantiate(*t, {p.x + spawnOffset.x, p.y + spawnOffset.y, p.z});
}

// Reached through Checkpoint::SpawnPlayer once this block is assigned to that checkpoint; without
// resetOnDeath a used-up block stays used up.
void HitBlock::OnPlayerRespawn(Checkpoint&, Character&) {
    if (!resetOnDeath) return;
    numberOfHitsLeft = numberOfAllowedHits;
    hit = false;
}

void HitBlock::OnFrame() {
    UpdateAnimator();
}

void HitBlock::UpdateAnimator() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool("Hit", hit);
        a->SetBool("Off", numberOfHitsLeft <= 0);
    }
    // Cleared even without an animator, so "Hit" is true for one update per hit and never carries
    // over.
    hit = false;
}

HILT_REGISTER(HitBlock, engine::Behaviour) {
    t.HILT_FIELD(numberOfAllowedHits)
        .HILT_FIELD(resetOnDeath)
        .HILT_FIELD(spawnedObject)
        .HILT_FIELD(spawnOffset);
}

}  // namespace kit
