/*
 * Runs timed changes of positions, scales, rotations and plain values. The creation methods funnel
 * into Add, which stores a Tween and returns a handle for setting options, and Advance moves the
 * stored tweens forward once per call. While Advance runs, new tweens wait in added_, so callbacks
 * can start some without disturbing the list being walked. Cancelling only marks a tween as done;
 * Advance removes the marked ones at its end.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Frame times are floats: 25 frames of 0.02 s must finish a 0.5 s tween.
constexpr float kSlack = 1e-5f;
}  // namespace

Tweens& Tweens::Get() {
    return World::Current().GetTweens();
}

// Looks the tween up by id each time, because a stored pointer would dangle when a vector grows or
// is compacted. Both lists are searched, as a tween made in a callback is still in added_. Once
// the tween is gone this gives null and the setters do nothing.
Tween* TweenHandle::Find() const {
    for (auto* list : {&tweens_->added_, &tweens_->tweens_})
        for (auto& t : *list)
            if (t.id == id_) return &t;
    return nullptr;
}
TweenHandle& TweenHandle::SetDelay(float s) {
    if (Tween* t = Find()) t->delay = s;
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease e) {
    if (Tween* t = Find()) t->ease = e;
    return *this;
}
// legs counts the extra legs after the first: 1 goes there and back, 0 plays a single leg, and a
// negative number repeats until cancelled.
TweenHandle& TweenHandle::SetPingPong(int legs) {
    if (Tween* t = Find()) {
        t->pingPong = true;
        t->loops = legs;
    }
    return *this;
}
TweenHandle& TweenHandle::SetOnComplete(std::function<void()> fn) {
    if (Tween* t = Find()) t->onComplete = std::move(fn);
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (Tween* t = Find()) t->ignoreTimeScale = ignore;
    return *this;
}

// A negative duration becomes 0, which finishes on the first step after any delay. Single-number
// kinds keep their goal in to.x.
TweenHandle Tweens::Add(TweenKind kind, SceneObject* obj, Vec3 to, float duration) {
    Tween t;
    t.id = nextId_++;
    t.kind = kind;
    t.target = obj;
    t.to = to;
    t.duration = std::max(0.f, duration);
    (advancing_ ? added_ : tweens_).push_back(std::move(t));
    return TweenHandle(this, nextId_ - 1);
}

TweenHandle Tweens::Move(SceneObject* o, Vec3 to, float d) {
    return Add(TweenKind::Position, o, to, d);
}
TweenHandle Tweens::MoveLocal(SceneObject* o, Vec3 to, float d) {
    return Add(TweenKind::LocalPosition, o, to, d);
}
TweenHandle Tweens::MoveX(SceneObject* o, float to, float d) {
    return Add(TweenKind::PositionX, o, {to, 0, 0}, d);
}
TweenHandle Tweens::MoveY(SceneObject* o, float to, float d) {
    return Add(TweenKind::PositionY, o, {to, 0, 0}, d);
}
TweenHandle Tweens::MoveLocalX(SceneObject* o, float to, float d) {
    return Add(TweenKind::LocalX, o, {to, 0, 0}, d);
}
TweenHandle Tweens::MoveLocalY(SceneObject* o, float to, float d) {
    return Add(TweenKind::LocalY, o, {to, 0, 0}, d);
}
TweenHandle Tweens::Scale(SceneObject* o, Vec3 to, float d) {
    return Add(TweenKind::Scale, o, to, d);
}

// Keeps the angle in to.x until the tween starts; Advance then turns it into a goal rotation.
TweenHandle Tweens::RotateAround(SceneObject* o, Vec3 axis, float degrees, float d) {
    TweenHandle h = Add(TweenKind::Rotate, o, {degrees, 0, 0}, d);
    if (Tween* t = h.Find()) t->axis = axis;
    return h;
}

// The owner bounds the tween's life: when it is gone, Advance ends the tween without calling get
// or set again.
TweenHandle Tweens::Value(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                          float to, float d) {
    TweenHandle h = Add(TweenKind::Value, owner, {to, 0, 0}, d);
    if (Tween* t = h.Find()) {
        t->getValue = std::move(get);
        t->onValue = std::move(set);
    }
    return h;
}

// Marks the tweens in both lists, so it may be called from a callback during Advance. A tween
// cancelled before its turn there is skipped and its onComplete doesn't run.
void Tweens::Cancel(SceneObject* obj) {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t.target.Get() == obj) t.done = true;
}

void Tweens::Cancel(uint32_t id) {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t.id == id) t.done = true;
}

bool Tweens::IsTweening(SceneObject* obj) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t.done && t.target.Get() == obj) return true;
    return false;
}

// Gives the current value in the layout Write expects, with single numbers in x. The target must
// be alive, which Advance checks first.
Vec3 Tweens::Read(const Tween& t) {
    SceneObject* o = t.target.Get();
    switch (t.kind) {
        case TweenKind::Position:
            return o->Position();
        case TweenKind::LocalPosition:
            return o->localPosition;
        case TweenKind::PositionX:
            return {o->Position().x, 0, 0};
        case TweenKind::PositionY:
            return {o->Position().y, 0, 0};
        case TweenKind::LocalX:
            return {o->localPosition.x, 0, 0};
        case TweenKind::LocalY:
            return {o->localPosition.y, 0, 0};
        case TweenKind::Scale:
            return o->localScale;
        case TweenKind::Rotate:
            return o->localRotation;
        case TweenKind::Value:
            return {t.getValue ? t.getValue() : 0.f, 0, 0};
    }
    return {};
}

void Tweens::Write(Tween& t, Vec3 v) {
    SceneObject* o = t.target.Get();
    switch (t.kind) {
        case TweenKind::Position:
            o->SetPosition(v);
            break;
        case TweenKind::LocalPosition:
            o->SetLocalPosition(v);
            break;
        // Reads the position afresh and replaces one coordinate, so a MoveX and a MoveY can run on
        // the same object together.
        case TweenKind::PositionX: {
            Vec3 p = o->Position();
            p.x = v.x;
            o->SetPosition(p);
            break;
        }
        case TweenKind::PositionY: {
            Vec3 p = o->Position();
            // The number comes from v.x even for the y axis, since single-number kinds use that
            // slot.
            p.y = v.x;
            o->SetPosition(p);
            break;
        }
        case TweenKind::LocalX:
            o->localPosition.x = v.x;
            // The field is assigned directly here, with no setter involved, so the change is
            // marked by hand.
            o->MarkWritten();
            break;
        case TweenKind::LocalY:
            o->localPosition.y = v.x;
            o->MarkWritten();
            break;
        case TweenKind::Scale:
            o->SetLocalScale(v);
            break;
        case TweenKind::Rotate:
            o->SetLocalRotation(v);
            break;
        case TweenKind::Value:
            if (t.onValue) t.onValue(v.x);
            break;
    }
}

// Moves each live tween by dt, or by the world's unscaled time if it ignores the time scale. The
// target is written at least once per finished leg, so the end value is reached however long the
// frame was.
void Tweens::Advance(float dt) {
    advancing_ = true;
    float unscaled = World::Current().GetTime().unscaledDeltaTime;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.done) continue;
        if (!t.target) {
            t.done = true;
            continue;
        }
        float step = t.ignoreTimeScale ? unscaled : dt;
        if (t.delay > 0) {
            // Time left over from the delay goes to the tween: a delay of 0.05 and a step of 0.08
            // leave 0.03 to play.
            t.delay -= step;
            if (t.delay > kSlack) continue;
            step = std::max(0.f, -t.delay);
            t.delay = 0;
        }
        // The start value is read when the delay is over, not on creation, so the tween begins
        // from wherever the target is by then.
        if (!t.started) {
            t.started = true;
            t.from = Read(t);
            // Must happen once, as it overwrites the degrees in to.x. From (0, 0, 30), 90 degrees
            // about (0, 0, 1) gives a goal of (0, 0, 120).
            if (t.kind == TweenKind::Rotate) t.to = t.from + t.axis * t.to.x;
        }
        t.elapsed += step;
        // A zero duration takes the first branch, so there is no division by zero.
        float progress = t.elapsed + kSlack >= t.duration ? 1.f : t.elapsed / t.duration;
        float e = EaseProgress(t.ease, progress);
        Vec3 a = t.reversed ? t.to : t.from, b = t.reversed ? t.from : t.to;
        Write(t, a + (b - a) * e);
        if (progress < 1.f) continue;
        if (t.pingPong && t.loops != 0) {
            if (t.loops > 0) --t.loops;
            t.reversed = !t.reversed;
            // Carries the excess into the next leg: 0.52 s into a 0.5 s leg starts the way back at
            // 0.02 s.
            t.elapsed = t.duration > 0 ? t.elapsed - t.duration : 0;
            continue;
        }
        t.done = true;
        if (t.onComplete) {
            // Moved into a local so the function being run is no longer stored in the list.
            auto fn = std::move(tweens_[i].onComplete);
            fn();  // may add tweens; they wait in added_
        }
    }
    advancing_ = false;
    // Erasing waits until the loop is over, because it would shift the indexes. Tweens from added_
    // then join and take their first step in the next Advance.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.done; }),
                  tweens_.end());
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

}  // namespace engine
