/*
 * Lets a box take a set number of hits and then break, dropping a sword or a coin.
 * OnTriggerEntered asks CountsAsHit whether the contact is a hit, lowers numberOfHitsLeft, and
 * then either shows the cracked sprite or calls Break.
 */
#include "game/pickups/BoxBreak.h"

#include "engine/app/Random.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteView.h"
#include "engine/scene/SceneObject.h"
#include "kit/audio/SoundManager.h"
#include "kit/character/CharacterController.h"
#include "kit/weapons/Projectile.h"

namespace game {

HILT_REGISTER(BoxBreak, kit::HitBlock) {
    t.HILT_FIELD(breakEffect)
        .HILT_FIELD(coinItem)
        .HILT_FIELD(swordItem)
        .HILT_FIELD(breakBoxFX)
        .HILT_FIELD(crackedSprite);
}

void BoxBreak::OnCreate() {
    engine::Vec3 p = Object()->Position();
    // Flattened to z = 0, which the effect and the drop inherit because they are created at the
    // box's position.
    Object()->SetPosition({p.x, p.y, 0});
}

void BoxBreak::OnStart() {
    numberOfHitsLeft = numberOfAllowedHits;
}

bool BoxBreak::CountsAsHit(engine::SceneObject& other) {
    // A character counts only from below: at y = 1 it hits a box at y = 3, while standing on top
    // at y = 4 it does not.
    if (other.Get<kit::CharacterController>() && other.Position().y < Object()->Position().y) return true;
    if (!other.Get<kit::Projectile>()) return false;
    // The last projectile counts once per activation. A pooled one can return as the same object,
    // so its epoch is compared too and a new shot still counts.
    if (lastProjectile_.Get() == &other && lastProjectileLife_ == other.ActivationEpoch()) return false;
    lastProjectile_ = &other;
    lastProjectileLife_ = other.ActivationEpoch();
    return true;
}

void BoxBreak::OnTriggerEntered(engine::Collider& other) {
    // The box is destroyed at the end of the frame: hits still arriving in
    // the step that broke it find no hits left and drop nothing more.
    if (numberOfHitsLeft <= 0 || broken_ || !other.Object() || !CountsAsHit(*other.Object())) return;
    hit = true;
    numberOfHitsLeft -= 1;
    // With three hits allowed, the first two leave 2 and 1 and show the cracked sprite, and the
    // third breaks the box. With one allowed, it breaks without cracking.
    if (numberOfHitsLeft == 0) {
        Break();
        return;
    }
    if (engine::SpriteView* view = Object()->Get<engine::SpriteView>(); view && !crackedSprite.Empty())
        view->sprite = crackedSprite;
}

void BoxBreak::Break() {
    broken_ = true;
    engine::Vec3 at = Object()->Position();
    if (const engine::Template* fx = breakEffect.Get()) engine::SceneLoader::Instantiate(*fx, at);
    if (!breakBoxFX.Empty())
        if (kit::SoundManager* sound = kit::SoundManager::Instance()) sound->PlaySound(breakBoxFX, at, false);
    // A draw of 1 picks the sword, otherwise the coin. If the picked template is unset, nothing
    // drops.
    bool sword = GetWorld().GetRandom().Range(0, 2) == 1;
    if (const engine::Template* drop = (sword ? swordItem : coinItem).Get())
        engine::SceneLoader::Instantiate(*drop, at);
    GetWorld().Destroy(Object());
}

}  // namespace game
