/*
 * Plays a sound and an effect when the hero touches the object, and shows another effect when the
 * hero is revived. The touch half works on this object, while the revive half asks LevelManager
 * for the current checkpoint, which may be a different object. GameManagerCustom::RevivePlayer
 * calls EnableEffectRevive after it has put the hero back at that checkpoint.
 */
#include "game/player/CheckPointPlus.h"

#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "game/state/Tags.h"
#include "kit/audio/SoundManager.h"
#include "kit/level/Checkpoint.h"
#include "kit/level/LevelManager.h"

namespace game {

HILT_REGISTER(CheckPointPlus, engine::Behaviour) {
    t.HILT_FIELD(effectHit).HILT_FIELD(effectRevive).HILT_FIELD(checkpointFX).HILT_OP(EnableEffectRevive);
}

void CheckPointPlus::OnTriggerEntered(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    engine::SceneObject* self = Object();
    if (!checkpointFX.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance())
            sound->PlaySound(checkpointFX, self->Position(), false);
    // With its box off, the checkpoint gets no further contacts through it, so the sound and
    // effect don't repeat when the hero walks back.
    if (auto* box = self->Get<engine::BoxCollider>()) box->SetEnabled(false);
    if (const engine::Template* fx = effectHit.Get()) {
        kit::Checkpoint* checkpoint = self->Get<kit::Checkpoint>();
        engine::SceneObject* at = checkpoint ? checkpoint->Object() : self;
        engine::SceneLoader::Instantiate(*fx, at->Position());
    }
}

void CheckPointPlus::EnableEffectRevive() {
    const engine::Template* fx = effectRevive.Get();
    kit::LevelManager* level = kit::LevelManager::InstanceIfAny();
    kit::Checkpoint* current = level ? level->CurrentCheckpoint() : nullptr;
    if (!fx || !current) return;
    engine::Vec3 p = current->Object()->Position();
    engine::SceneLoader::Instantiate(*fx, p + kReviveEffectOffset);
}

}  // namespace game
