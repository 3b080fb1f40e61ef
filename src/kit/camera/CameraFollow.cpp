/*
 * Moves the camera each frame towards a goal worked out from its target, leaving its z alone.
 * Focus applies look-ahead and the dead zone, Goal adds the offsets and arena overrides, and
 * ClampToBounds comes last so that none of them can push the view past the level's edge. Focus
 * carries state between frames; clearing tracked_ makes it start afresh.
 */
#include "kit/camera/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/tiled/LevelBounds.h"
#include "kit/character/Character.h"
#include "kit/level/LevelManager.h"

namespace kit {

using engine::Vec2;
using engine::Vec3;

engine::SceneObject* CameraFollow::FindTarget() {
    if (engine::SceneObject* t = target.Get()) return t;
    engine::World& world = GetWorld();
    // A failed search is not repeated until the world's activation version changes.
    if (targetSearch_ == world.ActivationVersion()) return nullptr;
    if (LevelManager* level = LevelManager::InstanceIfAny(world))
        if (Character* p = level->FirstPlayer()) target = p->Object();
    if (!target) target = world.FindByTag("Player");
    if (!target) targetSearch_ = world.ActivationVersion();
    return target.Get();
}

// The world keeps the level's bounds at hand: no search.
const engine::LevelBounds* CameraFollow::Bounds() const {
    return GetWorld().FindFirst<engine::LevelBounds>();
}

Vec2 CameraFollow::ClampToBounds(Vec2 centre) const {
    if (!useLevelBounds) return centre;
    const engine::LevelBounds* bounds = Bounds();
    if (!bounds || bounds->max.x <= bounds->min.x || bounds->max.y <= bounds->min.y) return centre;
    Vec2 half{0, 0};
    if (const engine::Camera* cam = Object()->Get<engine::Camera>()) half = cam->HalfExtents();
    auto axis = [](float v, float lo, float hi, float h) {
        // A level no larger than the view is centred, which also keeps clamp's limits in order.
        // With h = 10, a level from 0 to 30 allows 10 to 20, while one from 0 to 16 gives 8.
        if (hi - lo <= 2 * h) return (lo + hi) * 0.5f;
        return std::clamp(v, lo + h, hi - h);
    };
    return {axis(centre.x, bounds->min.x, bounds->max.x, half.x),
            axis(centre.y, bounds->min.y, bounds->max.y, half.y)};
}

Vec2 CameraFollow::Focus(const engine::SceneObject& t, float dt) {
    const Vec2 at = t.Position2D();
    if (!tracked_) {
        tracked_ = true;
        lastX_ = at.x;
        focusY_ = at.y;
        lead_ = heading_ = 0;
    }
    // A target standing still keeps its last heading, so the lead does not swing back when it
    // stops.
    if (at.x > lastX_ + 1e-4f)
        heading_ = 1;
    else if (at.x < lastX_ - 1e-4f)
        heading_ = -1;
    lastX_ = at.x;
    const float want = heading_ * lookAhead;
    // Capped at 1 so that a long frame cannot overshoot. An ease of 4 over 0.1 s closes 40% of the
    // gap.
    lead_ = lookAheadEase > 0 ? lead_ + (want - lead_) * std::min(1.f, lookAheadEase * dt) : want;
    const float half = deadZoneHeight * 0.5f;
    // With a band of 2 and focus at 5, a target at 5.8 leaves it at 5; at 6.5 the focus rises to
    // 5.5.
    focusY_ = std::clamp(focusY_, at.y - half, at.y + half);
    return {at.x + lead_, focusY_};
}

Vec2 CameraFollow::Goal(const engine::SceneObject& t, float dt) {
    Vec2 aim = Focus(t, dt) + offset + arenaOffset;
    if (const engine::SceneObject* framed = arenaFramed.Get(); framed && framed->ActiveInHierarchy()) {
        const float x = t.Position2D().x;
        // Replaces the look-ahead and the plain offset in x. Player at 10, framed character at 20,
        // share 0.5: the aim is 15 plus the arena's offset.
        aim.x = x + (framed->Position2D().x - x) * arenaFrameShare + arenaOffset.x;
    }
    if (arenaHoldsHeight) aim.y = arenaHeight;
    return ClampToBounds(aim);
}

void CameraFollow::FollowNow() {
    engine::SceneObject* t = FindTarget();
    if (!t) return;
    // Drops the old lead and dead-zone height, so the jump centres on where the target is now.
    tracked_ = false;
    Vec2 goal = Goal(*t, 0);
    Vec3 p = Object()->Position();
    Object()->SetPosition({goal.x, goal.y, p.z});
}

void CameraFollow::OnStart() {
    if (following) FollowNow();
}

void CameraFollow::OnFrame() {
    if (!following) return;
    engine::SceneObject* t = FindTarget();
    if (!t) return;
    Vec2 goal = Goal(*t, engine::Time::DeltaTime());
    Vec3 p = Object()->Position();
    Vec2 now = p.xy();
    if (followSpeed > 0)
        now = now + (goal - now) * std::min(1.f, followSpeed * engine::Time::DeltaTime());
    else
        now = goal;
    // The easing stands still while time does (a pause), but a window made
    // wider meanwhile must not show past the level's edge until it moves.
    now = ClampToBounds(now);
    Object()->SetPosition({now.x, now.y, p.z});
}

HILT_REGISTER(CameraFollow, engine::Behaviour) {
    t.HILT_FIELD(target)
        .HILT_FIELD(offset)
        .HILT_FIELD(followSpeed)
        .HILT_FIELD(following)
        .HILT_FIELD(useLevelBounds)
        .HILT_FIELD(lookAhead)
        .HILT_FIELD(lookAheadEase)
        .HILT_FIELD(deadZoneHeight)
        .HILT_OP(StartFollowing)
        .HILT_OP(StopFollowing)
        .HILT_OP(FollowNow);
}

}  // namespace kit
