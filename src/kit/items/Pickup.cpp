/*
 * Handles a player character touching an item: sound and effect first, then a PickedItemEvent,
 * then the item's own Pick step, and last the object is switched off. CheckIfPickable decides who
 * may take it.
 */
#include "kit/items/Pickup.h"

#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/Character.h"
#include "kit/events/PickedItemEvent.h"

namespace kit {

bool Pickup::CheckIfPickable(const Character& picker) const {
    return picker.IsPlayer();
}

void Pickup::OnTriggerEntered(engine::Collider& other) {
    engine::SceneObject* o = other.Object();
    Character* picker = o ? o->Get<Character>() : nullptr;
    if (!picker || !CheckIfPickable(*picker)) return;
    PickItem(*picker);
}

void Pickup::PickItem(Character& picker) {
    engine::SceneObject* self = Object();
    if (!pickSound.Empty())
        if (SoundManager* sound = SoundManager::Instance(GetWorld()))
            sound->PlaySound(pickSound, self->Position(), false);
    // The effect is a separate object made at the item's place and rotation, so it is not switched
    // off with the item below.
    if (const engine::Template* fx = pickEffect.Get())
        engine::SceneLoader::Instantiate(*fx, self->Position(), {0, 0, self->RotationZ()});
    // Raised while the item is still active and before Pick, so listeners run ahead of whatever
    // Pick changes.
    Raise(GetWorld(), PickedItemEvent{self->name, self, picker.Object()});
    Pick();
    self->SetActive(false);
}

HILT_REGISTER(Pickup, engine::Behaviour) {
    t.HILT_FIELD(pickSound).HILT_FIELD(pickEffect);
}

}  // namespace kit
