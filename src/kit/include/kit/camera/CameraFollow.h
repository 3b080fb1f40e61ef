#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LevelBounds;
}

namespace kit {

// Keeps the camera on the player, inside the level's bounds. Switching the
// component off leaves the camera where it is; the level manager pauses the
// following itself (StopFollowing) without touching the enabled flag.
class CameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> target;  // the level's first player, else the object tagged "Player"
    engine::Vec2 offset{0, 0};
    float followSpeed = 0;  // 0 snaps; otherwise how quickly it closes the gap, per second
    bool following = true;
    bool useLevelBounds = true;
    // How far ahead of the target, in the way it last moved, the camera
    // looks, and how quickly (per second) it swings round when that way
    // turns; 0 swings at once.
    float lookAhead = 0;
    float lookAheadEase = 0;
    // A band of the target's height in which it moves without moving the
    // camera, so that small jumps leave the view still.
    float deadZoneHeight = 0;
    // Set while the player is inside a CameraArena.
    engine::Vec2 arenaOffset{0, 0};
    bool arenaHoldsHeight = false;
    float arenaHeight = 0;
    engine::Ref<engine::SceneObject> arenaFramed;
    float arenaFrameShare = 0;

    void StartFollowing() { following = true; }
    void StopFollowing() { following = false; }
    void SetTarget(engine::SceneObject* t) {
        target = t;
        tracked_ = false;
    }
    // Jumps onto the target now.
    void FollowNow();
    // Where the camera would stand for a point, held inside the level bounds.
    engine::Vec2 ClampToBounds(engine::Vec2 centre) const;

    void OnStart() override;
    void OnFrame() override;

private:
    engine::SceneObject* FindTarget();
    const engine::LevelBounds* Bounds() const;

    // Where the camera aims for the target now: the lead ahead and the
    // height held by the dead zone.
    engine::Vec2 Focus(const engine::SceneObject& t, float dt);
    engine::Vec2 Goal(const engine::SceneObject& t, float dt);

    float lead_ = 0, heading_ = 0, lastX_ = 0, focusY_ = 0;
    bool tracked_ = false;
    // Found once; searched for again only when what is active has changed.
    uint64_t targetSearch_ = ~0ull;
};

}  // namespace kit
