#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"

namespace engine {

class World;
struct TypeInfo;

// A node of the scene: name, tag, layer, active flag, transform and an
// ordered list of components. Made and deleted only through World.
class SceneObject : public EngineObject {
public:
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Local transform: position, Euler rotation in degrees, scale. The
    // physics picks up only transforms and layers written through the setters
    // (or followed by MarkWritten()) since its last step.
    Vec3 localPosition;
    Vec3 localRotation;
    Vec3 localScale{1, 1, 1};

    void SetLocalPosition(Vec3 p) {
        if (localPosition == p) return;
        localPosition = p;
        MarkWritten();
    }
    void SetLocalRotation(Vec3 r) {
        if (localRotation == r) return;
        localRotation = r;
        MarkWritten();
    }
    void SetLocalScale(Vec3 s) {
        if (localScale == s) return;
        localScale = s;
        MarkWritten();
    }
    void SetLayer(int l) {
        if (layer == l) return;
        layer = l;
        MarkWritten();
    }
    void SetLocalScaleX(float x) { SetLocalScale({x, localScale.y, localScale.z}); }
    void MarkWritten();
    // Tells the world's watch (World::Watch) that this object moved, was
    // switched on or off, or that a component here changed; free while
    // nothing watches it.
    void NoteChanged() {
        if (watchers_ && !changeNoted_) NoteWatchedChange();
    }

    World& GetWorld() const { return *world_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    void SetParent(SceneObject* parent, bool keepWorldTransform = true);
    SceneObject* Find(std::string_view path) const;  // "Child/Grandchild"
    SceneObject* Root();
    std::string Path() const;
    int SiblingIndex() const;

    // Activation.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // World transform (2D with rotation about z; rotations about x and y
    // fold into the scale, as an orthographic view shows them). The world
    // position is kept until the object's position or an ancestor's
    // transform is written (however it is written) or the parent changes.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec2 Position2D() const { return Position().xy(); }
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vec3 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;

    // Components.
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast::As<T>(c.get(), c->classSlot_); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = ComponentCast::As<T>(c.get(), c->classSlot_); t && !c->destroyQueued_)
                out.push_back(t);
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveForQuery()) return nullptr;
        if (T* t = Get<T>()) return t;
        for (SceneObject* c : children_) {
            if (!includeInactive && !c->activeSelf_) continue;
            if (T* t = c->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveForQuery()) return;
        GetAll(out);
        for (SceneObject* c : children_)
            if (includeInactive || c->activeSelf_) c->GetAllInChildren(out, includeInactive);
    }
    template <class T>
    T* GetInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* Add() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        AttachComponent(std::move(owned), nullptr);
        return raw;
    }
    Component* AddByType(const TypeInfo& type);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Engine bookkeeping.
    uint32_t ActivationEpoch() const { return activationEpoch_; }
    // Changes whenever a component is added or goes, or a behaviour here is
    // switched on or off: a check that found them all as it wants them can
    // skip them while it stays the same.
    uint32_t ComponentsVersion() const { return componentsVersion_; }
    void NoteComponentsChange() {
        ++componentsVersion_;
        NoteChanged();
    }
    bool IsDestroying() const { return destroying_; }
    uint32_t SceneId() const { return sceneId_; }
    bool IsPersistent() const { return sceneId_ == 0; }

private:
    friend class World;
    friend class SceneLoader;
    explicit SceneObject(World& world) : world_(&world) {}
    void AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type);
    // Active in the hierarchy; for a tree still being built, by the own flags.
    bool ActiveForQuery() const;
    void NoteWatchedChange();
    // A number that grows whenever this object's transform or parent, or an
    // ancestor's, differs from when it was last asked.
    uint64_t TransformStamp() const;

    World* world_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool attached_ = false;     // false while a loader is still building it
    bool written_ = false;      // in the world's list of written objects
    bool changeNoted_ = false;  // in the world's list of watched changes
    uint32_t watchers_ = 0;
    uint32_t activationEpoch_ = 0;
    uint32_t componentsVersion_ = 0;
    uint32_t sceneId_ = 0;
    size_t slot_ = 0;
    // The local transform and parent last seen by TransformStamp, and the
    // world position worked out for the parent's stamp and our own position.
    struct Seen {
        Vec3 position, rotation, scale{1, 1, 1};
        const SceneObject* parent = nullptr;
        uint64_t stamp = 0;
    };
    mutable Seen seen_;
    mutable uint64_t positionFor_ = 0;  // the parent's stamp; 0: none
    mutable Vec3 positionAt_, position_;
};

}  // namespace engine
