/*
 * Deals damage to objects on chosen layers when they touch this one, through trigger entry, body
 * contact or, optionally, every physics step spent inside. All three paths end in TryDamage, which
 * filters with IsTarget and passes the hit to a Health. Colliders that stay inside are held in
 * inside_, filled on entry and pruned on leaving and on each step.
 */
#include "kit/health/ContactDamage.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Project.h"
#include "engine/data/Reflect.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/SceneObject.h"
#include "kit/health/Health.h"
#include "kit/tools/BodyHolder.h"
#include "kit/weapons/Projectile.h"

namespace kit {

namespace {
// The root counts as part of itself, and a null on either side gives false.
bool IsPartOf(const engine::SceneObject* o, const engine::SceneObject* root) {
    for (; o; o = o->Parent())
        if (o == root) return true;
    return false;
}
}  // namespace

// Turns layer names into bits and caches the result until targetLayers changes. Names at layers 3
// and 5 give 8 + 32 = 40. Unknown names add no bit, and they are logged only when a rebuild
// happens with report set, as on creation.
uint32_t ContactDamage::NamedMask(bool report) const {
    if (namedFor_ == targetLayers) return namedMask_;
    namedFor_ = targetLayers;
    namedMask_ = 0;
    for (const std::string& name : targetLayers) {
        int layer = GetWorld().GetProject().LayerIndex(name);
        if (layer >= 0)
            namedMask_ |= 1u << layer;
        else if (report)
            engine::Log::Warn("ContactDamage on '", Object()->Path(), "': no layer named '", name, "'");
    }
    return namedMask_;
}

uint32_t ContactDamage::EffectiveMask() const {
    return static_cast<uint32_t>(targetLayerMask) | NamedMask(false);
}

void ContactDamage::OnCreate() {
    NamedMask(true);
}

// The body this damage rides on (a sword's hit area is part of its hero),
// not the scene root above it: a level puts every object under one root.
bool ContactDamage::IsTarget(const engine::SceneObject& target) const {
    uint32_t mask = EffectiveMask();
    // The range test must precede the shift, because shifting a 32-bit value by a negative amount
    // or by 32 and more is undefined.
    if (target.layer < 0 || target.layer > 31 || !((mask >> target.layer) & 1u)) return false;
    if (IsPartOf(&target, BodyHolder(Object()))) return false;
    // A projectile is a separate object from its shooter, so the owner and everything under it are
    // excluded here.
    if (const Projectile* p = Object()->Get<Projectile>())
        if (const engine::SceneObject* owner = p->owner.Get(); owner && IsPartOf(&target, owner))
            return false;
    return true;
}

// True means the hit was handed to a Health, which may still ignore it, for instance when
// invulnerable.
bool ContactDamage::TryDamage(engine::SceneObject* target) {
    if (!target || !IsTarget(*target)) return false;
    Health* health = target->GetInParent<Health>();
    if (!health) return false;
    health->Damage(damageCaused, Object(), invincibilityDuration);
    return true;
}

void ContactDamage::OnTriggerEntered(engine::Collider& other) {
    // Another trigger (a sword's hit area, a sensor) is not a body to hurt.
    if (other.isTrigger) return;
    TryDamage(other.Object());
    if (damageWhileInside && other.Object() && IsTarget(*other.Object())) {
        engine::Ref<engine::Collider> ref(&other);
        // A collider is listed once; a duplicate would be hit twice in each physics step.
        if (std::find(inside_.begin(), inside_.end(), ref) == inside_.end()) inside_.push_back(ref);
    }
}

void ContactDamage::OnTriggerLeft(engine::Collider& other) {
    // References whose collider is gone are dropped along the way.
    std::erase_if(inside_, [&](const engine::Ref<engine::Collider>& r) { return !r || r.Get() == &other; });
}

void ContactDamage::OnBodyHit(const engine::Contact& contact) {
    if (contact.otherCollider && contact.otherCollider->isTrigger) return;
    TryDamage(contact.other);
}

void ContactDamage::OnPhysicsStep() {
    if (inside_.empty()) return;
    // Colliders that were disabled or deactivated are dropped here without relying on a leave
    // event. Health::Kill disables the colliders of non-players, so such a target stops being hit.
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& r) {
        return !r || !r->Enabled() || !r->Object()->ActiveInHierarchy();
    });
    // Copied: a kill may change who is inside.
    std::vector<engine::Ref<engine::Collider>> now = inside_;
    for (auto& r : now)
        if (engine::Collider* c = r.Get()) TryDamage(c->Object());
}

HILT_REGISTER(ContactDamage, engine::Behaviour) {
    t.HILT_FIELD(targetLayerMask)
        .HILT_FIELD(targetLayers)
        .HILT_FIELD(damageCaused)
        .HILT_FIELD(invincibilityDuration)
        .HILT_FIELD(damageWhileInside);
}

}  // namespace kit
