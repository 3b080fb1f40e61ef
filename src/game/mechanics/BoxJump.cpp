/*
 * Answers the player's touch on its trigger: after a tenth of a second the box blinks and plays
 * its sound, later its BoxCollider goes off and then comes back with a highlight. HitPlayer runs
 * the first step and starts two EnableCollider sequences that wait side by side.
 */
#include "game/mechanics/BoxJump.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/state/Tags.h"
#include "kit/audio/SoundManager.h"

namespace game {

HILT_REGISTER(BoxJump, engine::Behaviour) {
    t.HILT_FIELD(anim).HILT_FIELD(vanishSound);
}

void BoxJump::OnStart() {
    anim = Object()->Get<engine::Animator>();
}

void BoxJump::OnTriggerEntered(engine::Collider& other) {
    if (!other.Object() || other.Object()->tag != Tags::Player) return;
    StartSequence(HitPlayer(0.1f));
}

engine::Sequence BoxJump::HitPlayer(float timeDelay) {
    co_await engine::WaitSeconds(timeDelay);
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Blink");
    if (!vanishSound.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance())
            sound->PlaySound(vanishSound, Object()->Position());
    // Both waits begin together, not one after the other, so the collider goes off about 1.1 s
    // after the touch and comes back at about 2.1 s, off for one second.
    StartSequence(EnableCollider(false, 1));
    StartSequence(EnableCollider(true, 2));
}

engine::Sequence BoxJump::EnableCollider(bool active, float timeDelay) {
    co_await engine::WaitSeconds(timeDelay);
    if (auto* box = Object()->Get<engine::BoxCollider>()) box->SetEnabled(active);
    if (active)
        if (engine::Animator* a = anim.Get()) a->SetTrigger("Highlight");
}

}  // namespace game
