/*
 * Turns touches into camera movement over the map, or into a tap on the icon under the finger.
 * OnFrame follows one finger at a time: a press is recorded, movement beyond tapSlop makes it a
 * drag, and Release either taps or leaves velocity_ behind for the glide. Camera movement goes
 * through MoveView, which clamps the result to the map's bounds. Icons are found through their
 * physics colliders, so an icon needs one to be tapped.
 */
#include "services/levelselect/DraggableMap.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvents.h"
#include "services/levelselect/IconActivation.h"
#include "services/levelselect/LevelIcon.h"

namespace services {

namespace {
float ClampAxis(float c, float half, float lo, float hi) {
    // The centre may run from lo + half to hi - half: with edges -20 and 20 and a half size of 8,
    // that is -12 to 12. When the map is no larger than the view this range is empty or a single
    // point, hence the midpoint.
    if (hi - lo <= 2 * half) return (lo + hi) / 2;  // a map smaller than the view stays centred
    return std::fmin(std::fmax(c, lo + half), hi - half);
}
}  // namespace

engine::Vec2 DraggableMap::ClampCentre(engine::Vec2 centre, engine::Vec2 half, engine::Vec2 min,
                                       engine::Vec2 max) {
    return {ClampAxis(centre.x, half.x, min.x, max.x), ClampAxis(centre.y, half.y, min.y, max.y)};
}

void DraggableMap::SetDragEnabled(bool enabled) {
    dragEnabled = enabled;
    // Forgetting the finger and the speed on either switch keeps an old glide from resuming when
    // dragging is allowed again.
    finger_ = -1;
    dragging_ = false;
    velocity_ = {};
}

engine::Camera* DraggableMap::ViewCamera() const {
    if (engine::SceneObject* o = view.Get())
        if (auto* cam = o->Get<engine::Camera>()) return cam;
    return engine::Camera::Main();
}

void DraggableMap::MoveView(engine::Vec2 delta) {
    engine::Camera* cam = ViewCamera();
    if (!cam) return;
    // Only x and y are written back, so the camera keeps its depth.
    engine::Vec3& p = cam->Object()->localPosition;
    engine::Vec2 c = ClampCentre({p.x + delta.x, p.y + delta.y}, cam->HalfExtents(), boundsMin, boundsMax);
    p.x = c.x;
    p.y = c.y;
}

LevelIcon* DraggableMap::IconAt(engine::Vec2 canvas) const {
    engine::Camera* cam = ViewCamera();
    if (!cam) return nullptr;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    engine::Collider* hit = physics ? physics->OverlapPoint(cam->CanvasToWorld(canvas)) : nullptr;
    // The collider may sit on a child of the icon, so the search climbs the parents until one
    // carries a LevelIcon.
    for (engine::SceneObject* o = hit ? hit->Object() : nullptr; o; o = o->Parent())
        if (auto* icon = o->Get<LevelIcon>()) return icon;
    return nullptr;
}

void DraggableMap::Activate(LevelIcon& icon) {
    if (auto* activation = Object()->Get<IconActivation>())
        activation->Activate(icon);
    else
        IconActivation::DefaultStep(icon);
}

void DraggableMap::BringIntoView(engine::Vec2 world, float margin) {
    engine::Camera* cam = ViewCamera();
    if (!cam) return;
    const engine::Vec3 p = cam->Object()->localPosition;
    const engine::Vec2 half = cam->HalfExtents();
    // With the centre at 0 and room 6, a point at 9 gives a shift of 3 and a point at -4 gives
    // none. Without room, when the margin takes up the half view, the point is centred instead.
    auto shift = [](float at, float centre, float room) {
        if (room <= 0) return at - centre;
        if (at < centre - room) return at - (centre - room);
        if (at > centre + room) return at - (centre + room);
        return 0.f;
    };
    // A glide still running would carry the point out of view again.
    velocity_ = {};
    MoveView({shift(world.x, p.x, half.x - margin), shift(world.y, p.y, half.y - margin)});
}

void DraggableMap::Tap(engine::Vec2 canvas) {
    if (LevelIcon* icon = IconAt(canvas)) Activate(*icon);
}

void DraggableMap::Release(engine::Vec2 canvas) {
    // The finger is freed before the tap runs, so the icon's step finds the map with no press in
    // progress.
    finger_ = -1;
    if (!dragging_) Tap(canvas);
    dragging_ = false;
}

void DraggableMap::OnStart() {
    // A zero move still clamps, which pulls a camera placed outside the bounds back in.
    MoveView({0, 0});
}

void DraggableMap::OnFrame() {
    const float dt = engine::Time::UnscaledDeltaTime();
    engine::Camera* cam = ViewCamera();
    if (!cam) return;
    // A window made wider or taller shows more map at once; the view is held
    // inside the picture at once, dialog or not, not at the next drag.
    if (engine::Vec2 half = cam->HalfExtents(); half.x != viewHalf_.x || half.y != viewHalf_.y) {
        viewHalf_ = half;
        MoveView({0, 0});
    }
    if (!dragEnabled) return;
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Input::Touch t = engine::Input::GetTouch(i);
        const bool began = t.phase == engine::Input::Phase::Began;
        // A finger put down and lifted within one frame (a quick click, a scripted tap).
        const bool flick = t.phase == engine::Input::Phase::Ended && finger_ != t.finger;
        // While one finger drives the map, presses by others are ignored.
        if ((began || flick) && finger_ < 0) {
            // Presses on the screen's buttons are theirs, not the map's.
            if (engine::UiEvents::HitTest(t.position)) continue;
            finger_ = t.finger;
            pressedAt_ = lastAt_ = t.position;
            dragging_ = false;
            velocity_ = {};
            // The touch has already ended, so the release is handled here, and with dragging_
            // false it counts as a tap.
            if (flick) Release(t.position);
            continue;
        }
        if (t.finger != finger_) continue;
        // Both points are converted with the camera where it stands now, so their difference is
        // the camera shift that keeps the same map spot under the finger.
        engine::Vec2 from = cam->CanvasToWorld(lastAt_), to = cam->CanvasToWorld(t.position);
        engine::Vec2 moved = t.position - pressedAt_;
        // Distance is measured from where the press began: at a slop of 14, a move of (10, 10) is
        // about 14.1 and starts a drag. Coming back afterwards does not make it a tap again.
        if (!dragging_ && std::hypot(moved.x, moved.y) > tapSlop) dragging_ = true;
        if (dragging_) {
            engine::Vec2 delta = from - to;
            MoveView(delta);
            // Averages the old speed with this frame's to smooth jitter: 4 before and 0.1 units in
            // 0.02 s give 2 + 2.5 = 4.5. The check avoids dividing by a zero frame time.
            if (dt > 0) velocity_ = velocity_ * 0.5f + delta * (0.5f / dt);
        }
        lastAt_ = t.position;
        if (t.phase == engine::Input::Phase::Ended) Release(t.position);
    }
    if (finger_ < 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        MoveView(velocity_ * dt);
        // The exponential ties the decay to elapsed time, not to the number of frames. It never
        // reaches zero by itself, so slow speeds are cut off below.
        velocity_ = velocity_ * std::exp(-glideDamping * dt);
        if (std::hypot(velocity_.x, velocity_.y) < 0.05f) velocity_ = {};
    }
}

HILT_REGISTER(DraggableMap, engine::Behaviour) {
    t.HILT_FIELD(view)
        .HILT_FIELD(boundsMin)
        .HILT_FIELD(boundsMax)
        .HILT_FIELD(tapSlop)
        .HILT_FIELD(glideDamping)
        .HILT_FIELD(dragEnabled)
        .HILT_OP(SetDragEnabled);
}

}  // namespace services
