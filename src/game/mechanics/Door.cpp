/*
 * Opens a door for the player once the shared isOpened flag is set. The player's hit then triggers
 * the animation and sound, and half a second later DelayOpenDoor turns the collider off.
 */
#include "game/mechanics/Door.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/SceneObject.h"
#include "game/state/Tags.h"
#include "kit/audio/SoundManager.h"

namespace game {

// One flag for all doors: DoorKey sets it, and that unlocks each of them.
bool Door::isOpened = false;

HILT_REGISTER(Door, engine::Behaviour) {
    t.HILT_FIELD(openSound).HILT_OP(DelayOpenDoor);
}

void Door::OnCreate() {
    anim = Object()->Get<engine::Animator>();
}

void Door::OnStart() {
    // A static outlives a scene change, so without this a key from an earlier level would still
    // count.
    isOpened = false;
}

void Door::OnBodyHit(const engine::Contact& contact) {
    if (!isOpened || !contact.other || contact.other->tag != Tags::Player) return;
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Open");
    if (!openSound.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance())
            sound->PlaySound(openSound, Object()->Position());
    CallLater(&Door::DelayOpenDoor, 0.5f);
}

void Door::DelayOpenDoor() {
    if (engine::Collider* c = Object()->Get<engine::Collider>()) c->SetEnabled(false);
}

}  // namespace game
