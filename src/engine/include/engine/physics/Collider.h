#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class PhysicsWorld;
class SceneObject;

// A shape on a scene object. It rides on the Body of its object or of the
// nearest parent; without one it stands alone as a static collider. Sizes
// follow the object's scale. Triggers report overlaps instead of colliding.
// The setters are picked up at the next physics step, the fields only as the
// collider starts.
class Collider : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;
    bool enabled = true;
    float friction = 0.4f;
    float bounciness = 0;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    void SetTrigger(bool trigger);
    void SetOffset(Vec2 o);
    void SetFriction(float f);
    void SetBounciness(float b);
    // nullptr while the collider stands alone.
    Body* AttachedBody() const { return body_; }
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    int Layer() const;
    bool OverlapPoint(Vec2 world) const;

    void OnActivation(bool active) override;
    void OnDestroyed() override;

    // Engine bookkeeping.
    b2Fixture* Fixture() const { return fixture_; }
    int FilterLayer() const { return filterLayer_; }
    uint32_t FilterMask() const { return filterMask_; }
    bool HasIgnores() const { return ignoreCount_ > 0; }

protected:
    // The shape in the frame of the body that carries it: `center` and
    // `angle` (radians) place this object's offset there, `scale` is this
    // object's scale in the world.
    struct ShapeSpec {
        Vec2 center;
        Vec2 extents;  // box half extents, or {radius, 0}
        float angle = 0;
        bool circle = false;
        bool operator==(const ShapeSpec&) const = default;
    };
    virtual ShapeSpec MakeShape(Vec2 center, float angle, Vec2 scale) const = 0;
    // The shape's own fields (box size, {radius, 0}); false when a shape has
    // others, which then always goes through MakeShape.
    virtual bool ShapeFields(Vec2& /*out*/) const { return false; }

public:
    // Engine bookkeeping: a field changed, picked up at the next step.
    void MarkDirty();

private:
    friend class PhysicsWorld;
    friend class Body;
    friend class CollisionFilter;

    struct BuiltKey {
        ShapeSpec shape;
        bool trigger = false;
        const b2Body* host = nullptr;
        bool operator==(const BuiltKey&) const = default;
    };
    Body* FindBody() const;
    BuiltKey KeyFor(const SceneObject* hostObject, const b2Body* host) const;
    void Refresh();
    void Rebuild();
    void CreateFixture(b2Body* host, Body* owner, const BuiltKey& key);
    void DestroyFixture();
    b2Body* EnsureOwnBody();
    void DestroyOwnBody();
    void SyncOwnBody();
    void UpdateFilter();
    void UpdateMaterial();
    void Release();
    // Its body is switched off: no fixture and out of the step's list until
    // the body or this collider changes.
    void Park();

    PhysicsWorld* physics_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the implicit static body of a lone collider
    Body* body_ = nullptr;
    const SceneObject* parent_ = nullptr;
    BuiltKey key_;
    // What key_ was made from, for a collider on a root object carrying its
    // own body: while these stay the same the key does too.
    struct QuickKey {
        Vec2 offset;
        Vec3 scale;
        Vec2 fields;
        bool trigger = false;
        const b2Body* host = nullptr;
        bool operator==(const QuickKey&) const = default;
    };
    bool QuickKeyFor(const b2Body* host, QuickKey& out) const;
    QuickKey quick_;
    bool quickValid_ = false;
    Vec2 ownPos_;
    float ownRot_ = 0;
    float builtFriction_ = 0, builtBounciness_ = 0;
    int filterLayer_ = 0;
    uint32_t filterMask_ = 0xffffffffu;
    int ignoreCount_ = 0;
    int32_t listIndex_ = -1;
    bool dirty_ = false;
    bool parked_ = false;
    bool builtEnabled_ = false;
};

}  // namespace engine
