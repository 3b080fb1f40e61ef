#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace engine {

class SceneObject;
class Tweens;

enum class TweenKind { Position, LocalPosition, PositionX, PositionY, LocalX, LocalY, Scale, Rotate, Value };

struct Tween {
    uint32_t id = 0;
    TweenKind kind = TweenKind::Value;
    Ref<SceneObject> target;
    Vec3 from, to;
    Vec3 axis{0, 0, 1};
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    int loops = 0;  // ping-pong legs left after this one; -1 forever
    bool pingPong = false;
    bool reversed = false;
    bool started = false;
    bool ignoreTimeScale = false;
    bool done = false;
    std::function<void(float)> onValue;
    std::function<float()> getValue;
    std::function<void()> onComplete;
};

// A handle for setting a tween's options after it was made.
class TweenHandle {
public:
    TweenHandle(Tweens* tweens, uint32_t id) : tweens_(tweens), id_(id) {}
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetPingPong(int legs = -1);
    TweenHandle& SetOnComplete(std::function<void()> fn);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    uint32_t Id() const { return id_; }

private:
    friend class Tweens;
    Tween* Find() const;
    Tweens* tweens_;
    uint32_t id_;
};

// Tweens of positions, one axis, scale, rotation about an axis and plain
// values (alpha), from the value at their start to a target, in game time.
class Tweens {
public:
    static Tweens& Get();

    TweenHandle Move(SceneObject* obj, Vec3 to, float duration);
    TweenHandle MoveLocal(SceneObject* obj, Vec3 to, float duration);
    TweenHandle MoveX(SceneObject* obj, float to, float duration);
    TweenHandle MoveY(SceneObject* obj, float to, float duration);
    TweenHandle MoveLocalX(SceneObject* obj, float to, float duration);
    TweenHandle MoveLocalY(SceneObject* obj, float to, float duration);
    TweenHandle Scale(SceneObject* obj, Vec3 to, float duration);
    // Adds `degrees` about `axis` (x, y or z) over the duration.
    TweenHandle RotateAround(SceneObject* obj, Vec3 axis, float degrees, float duration);
    // A value owned by obj (ends with it), from get() at start to `to`.
    TweenHandle Value(SceneObject* owner, std::function<float()> get, std::function<void(float)> set,
                      float to, float duration);

    void Cancel(SceneObject* obj);
    void Cancel(uint32_t id);
    bool IsTweening(SceneObject* obj) const;
    size_t Count() const { return tweens_.size(); }

    void Advance(float dt);

private:
    friend class TweenHandle;
    TweenHandle Add(TweenKind kind, SceneObject* obj, Vec3 to, float duration);
    static Vec3 Read(const Tween& t);
    static void Write(Tween& t, Vec3 v);

    std::vector<Tween> tweens_;
    std::vector<Tween> added_;
    uint32_t nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace engine
