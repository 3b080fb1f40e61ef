/*
 * Ends the level for the player on touch: as a win or as a death, by currentPoint. A Victory point
 * also runs a repeating distance check that shows its particle object while the player is near. A
 * Dead point hides its sprite at start and handles the fall itself. The win goes out as a LevelEnd
 * event, which GameManagerCustom turns into rewards and the dialog.
 */
#include "game/player/VictoryPoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteView.h"
#include "game/player/ParticleManager.h"
#include "game/state/Tags.h"
#include "kit/audio/SoundManager.h"
#include "kit/camera/CameraFollow.h"
#include "kit/character/Character.h"
#include "kit/events/GameEvent.h"
#include "kit/level/LevelManager.h"

namespace game {

HILT_REGISTER(VictoryPoint, engine::Behaviour) {
    t.HILT_ENUM(currentPoint, {{"Victory", 0}, {"Dead", 1}})
        .HILT_FIELD(particle)
        .HILT_FIELD(winFX)
        .HILT_OP(CheckDistance);
}

void VictoryPoint::OnCreate() {
    spriteRender = Object()->Get<engine::SpriteView>();
    mainCamera = GetWorld().FindByTag("MainCamera");
}

void VictoryPoint::OnStart() {
    if (currentPoint == TypePoint::Dead)
        if (engine::SpriteView* s = spriteRender.Get()) s->enabled = false;
    player = GetWorld().FindByTag(Tags::Player);
    CallRepeating(&VictoryPoint::CheckDistance, 1.f, 1.f);
}

// The camera may be built after this object; look again when it is needed.
engine::SceneObject* VictoryPoint::MainCamera() {
    if (!mainCamera) mainCamera = GetWorld().FindByTag("MainCamera");
    return mainCamera.Get();
}

void VictoryPoint::ShowFall(engine::Vec3 at) {
    ParticleManager* effects = ParticleManager::InstanceIfAny(GetWorld());
    if (!effects) return;
    // Keeps the effect in sight when the hero has dropped below the view: with the camera at y 2
    // and a half height of 5, a fall at -8 is shown at -3 plus kFallEffectLift.
    if (engine::SceneObject* cam = MainCamera())
        if (const auto* view = cam->Get<engine::Camera>(); view && view->enabled)
            at.y = std::max(at.y, cam->Position().y - view->HalfExtents().y + kFallEffectLift);
    effects->SpawnParticles(ParticlesType::parDead, at);
}

void VictoryPoint::CheckDistance() {
    engine::SceneObject* fx = particle.Get();
    engine::SceneObject* hero = player.Get();
    // Without the hit test, the next repeat would switch the particles back on after the win had
    // put them out.
    if (currentPoint != TypePoint::Victory || hit || !fx || !hero) return;
    engine::Vec3 d = hero->Position() - Object()->Position();
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    fx->SetActive(distance <= kParticleDistance);
}

void VictoryPoint::OnTriggerEntered(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    if (currentPoint == TypePoint::Dead) {
        if (engine::SceneObject* cam = MainCamera())
            if (auto* follow = cam->Get<kit::CameraFollow>()) follow->SetEnabled(false);
        if (kit::LevelManager* level = kit::LevelManager::Instance())
            level->KillPlayer(other.Object()->GetInParent<kit::Character>());
        // The position is read and the kill reported before the hero's object goes inactive.
        ShowFall(other.Object()->Position());
        other.Object()->SetActive(false);
        return;
    }
    // Another entry sends LevelEnd again; GameManagerCustom drops it once the level has ended or
    // the win is held.
    hit = true;
    if (engine::SceneObject* fx = particle.Get()) fx->SetActive(false);
    if (!winFX.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance())
            sound->PlaySound(winFX, Object()->Position(), false);
    kit::GameEvent::Trigger(GetWorld(), kit::GameEventType::LevelEnd);
}

}  // namespace game
