/*
 * Lends a trigger area's framing settings to the world's CameraFollow while the player is inside,
 * and withdraws them when he leaves. The arena keeps no state of its own: everything lives in
 * CameraFollow's arena fields, which each entry overwrites.
 */
#include "kit/camera/CameraArena.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "kit/camera/CameraFollow.h"
#include "kit/character/Character.h"

namespace kit {

namespace {

bool IsPlayer(engine::Collider& other) {
    const Character* c = other.Object()->Get<Character>();
    return c && c->IsPlayer();
}

}  // namespace

void CameraArena::OnTriggerEntered(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    CameraFollow* follow = GetWorld().FindFirst<CameraFollow>();
    if (!follow) return;
    follow->arenaOffset = offset;
    follow->arenaHoldsHeight = holdHeight;
    follow->arenaHeight = height;
    follow->arenaFrameShare = frameShare;
    // Cleared before the early returns below, or a character framed by an earlier entry would stay
    // framed.
    follow->arenaFramed.Reset();
    if (frameShare <= 0) return;
    const auto* area = Object()->Get<engine::BoxCollider>();
    if (!area) return;
    const engine::Vec2 c = Object()->Position2D() + area->offset, half = area->size * 0.5f;
    // Searched only on entry, and the first match wins: a character who walks in later is not
    // framed.
    for (Character* other : GetWorld().FindAll<Character>()) {
        if (other->IsPlayer() || !other->Object()->ActiveInHierarchy()) continue;
        const engine::Vec2 p = other->Object()->Position2D();
        if (std::abs(p.x - c.x) <= half.x && std::abs(p.y - c.y) <= half.y) {
            follow->arenaFramed = other->Object();
            return;
        }
    }
}

void CameraArena::OnTriggerLeft(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (CameraFollow* follow = GetWorld().FindFirst<CameraFollow>()) {
        // The height and frame share may stay, as CameraFollow reads them only while the hold or
        // framed object is set.
        follow->arenaOffset = {0, 0};
        follow->arenaHoldsHeight = false;
        follow->arenaFramed.Reset();
    }
}

HILT_REGISTER(CameraArena, engine::Behaviour) {
    t.HILT_FIELD(offset).HILT_FIELD(holdHeight).HILT_FIELD(height).HILT_FIELD(frameShare);
}

}  // namespace kit
