/*
 * Keeps an object's local transform, parent links and components, and derives world values by
 * walking up the parents. World positions are cached and checked through stamps that grow whenever
 * a local transform or parent is seen to differ. Changes of parent and of the active state go
 * through the World, which also collects the objects that were written to.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/World.h"
#include "engine/data/Registry.h"

namespace engine {

namespace {
constexpr float kDeg = kPi / 180.f;

// Rotations about x and y seen through an orthographic camera only squash the
// axes; a half turn mirrors them.
// Most objects are not turned: no trigonometry for them (cos 0 is 1 exactly).
Vec2 FoldedScale(const Vec3& rot, const Vec3& scale) {
    if (rot.x == 0 && rot.y == 0) return {scale.x, scale.y};
    return {scale.x * std::cos(rot.y * kDeg), scale.y * std::cos(rot.x * kDeg)};
}
// Counter-clockwise for positive degrees when y points up: (1,0) turned by 90 gives (0,1).
Vec2 Rotate(Vec2 v, float deg) {
    if (deg == 0) return v;
    float c = std::cos(deg * kDeg), s = std::sin(deg * kDeg);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

SceneObject::~SceneObject() = default;

// While the world tracks writes, the written_ flag keeps an object from being listed more than
// once.
void SceneObject::MarkWritten() {
    NoteChanged();
    if (written_ || !world_->trackWrites_) return;
    written_ = true;
    world_->written_.emplace_back(this);
}

void SceneObject::NoteWatchedChange() {
    changeNoted_ = true;
    world_->watchedChanges_.emplace_back(this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo* type) {
    Component* raw = c.get();
    // The owner, type and class slot are filled in before AwakenComponent, so the component is
    // complete when it wakes. The raw pointer stays valid after the move, which passes on
    // ownership and not the object.
    raw->object_ = this;
    raw->type_ = type ? type : Registry::Get().FindByTypeId(typeid(*raw));
    raw->classSlot_ = ComponentCast::ClassSlot(typeid(*raw));
    components_.push_back(std::move(c));
    NoteComponentsChange();
    // On an inactive or unattached object the component is only stored, not awakened here.
    if (activeInHierarchy_ && attached_) world_->AwakenComponent(raw);
}

Component* SceneObject::AddByType(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c), &type);
    return raw;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldTransform) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world values must be read before the parent changes; afterwards they would be worked out
    // against the new one.
    Vec3 worldPos = Position();
    float worldRot = RotationZ();
    Vec3 worldScale = LossyScale();
    world_->SetParentInternal(this, parent);
    if (keepWorldTransform) {
        SetPosition(worldPos);
        SetRotationZ(worldRot);
        // A world scale of 6 under a parent scale of 2 gives a local 3. An axis where the parent
        // is 0 cannot be divided and takes the world scale as it is.
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                      ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    MarkWritten();
}

// Walks a path such as "../door/handle" from this object. Empty parts and "." are skipped, so a
// leading slash does not start at the root, and an empty path returns the object itself. Going
// above a root or missing a name gives null; among children of the same name the first one not
// being destroyed wins.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            continue;
        }
        const SceneObject* next = nullptr;
        for (SceneObject* c : cur->children_)
            if (c->name == part && !c->destroying_) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<SceneObject*>(cur);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_->Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetActive(bool active) {
    world_->SetActiveInternal(this, active);
}

bool SceneObject::ActiveForQuery() const {
    // For an unattached object the stored flag is not used; its own flag and those of its parents
    // are checked instead.
    if (attached_) return activeInHierarchy_;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

// Scales, turns, then moves, and hands the result to the parent. With position (5,0), a turn of 90
// and scale 2, the point (1,0) becomes (2,0), (0,2) and then (5,2).
Vec2 SceneObject::TransformPoint(Vec2 local) const {
    Vec2 s = FoldedScale(localRotation, localScale);
    Vec2 p = Rotate({local.x * s.x, local.y * s.y}, localRotation.z) + localPosition.xy();
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Leaves out the position but keeps the scale, so the length can change.
Vec2 SceneObject::TransformDirection(Vec2 local) const {
    Vec2 s = FoldedScale(localRotation, localScale);
    Vec2 d = Rotate({local.x * s.x, local.y * s.y}, localRotation.z);
    return parent_ ? parent_->TransformDirection(d) : d;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale has no inverse
// and gives 0.
Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec2 s = FoldedScale(localRotation, localScale);
    Vec2 r = Rotate(p - localPosition.xy(), -localRotation.z);
    return {s.x != 0 ? r.x / s.x : 0.f, s.y != 0 ? r.y / s.y : 0.f};
}

namespace {
// Summed from the root down, as the depths were always added.
float WorldZ(const SceneObject& o) {
    return o.Parent() ? WorldZ(*o.Parent()) + o.localPosition.z : o.localPosition.z;
}
}  // namespace

namespace {
// One counter for all objects, so stamps of a child and its parents can be compared; 0 means not
// stamped yet.
uint64_t gLastStamp = 0;
// Bit for bit: a zero that changed sign is a change.
bool Same(const Vec3& a, const Vec3& b) {
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}
}  // namespace

// Finds changes by comparing with the values last seen, so direct writes to the local fields are
// noticed too. The result is the newest stamp on the way to the root: own stamp 4 under a parent
// at 9 gives 9.
uint64_t SceneObject::TransformStamp() const {
    if (seen_.stamp == 0 || !Same(seen_.position, localPosition) || !Same(seen_.rotation, localRotation) ||
        !Same(seen_.scale, localScale) || seen_.parent != parent_) {
        seen_ = {localPosition, localRotation, localScale, parent_, ++gLastStamp};
    }
    return parent_ ? std::max(seen_.stamp, parent_->TransformStamp()) : seen_.stamp;
}

Vec3 SceneObject::Position() const {
    if (!parent_) return localPosition;
    const uint64_t stamp = parent_->TransformStamp();
    // The object's own turn and scale do not move it, so only the parent chain and the local
    // position can outdate the cache.
    if (stamp == positionFor_ && Same(positionAt_, localPosition)) return position_;
    Vec2 p = parent_->TransformPoint(localPosition.xy());
    position_ = {p.x, p.y, WorldZ(*parent_) + localPosition.z};
    positionAt_ = localPosition;
    positionFor_ = stamp;
    return position_;
}

void SceneObject::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition = world;
    } else {
        Vec2 p = parent_->InverseTransformPoint(world.xy());
        localPosition = {p.x, p.y, world.z - parent_->Position().z};
    }
    MarkWritten();
}

float SceneObject::RotationZ() const {
    // The sum is not wrapped: 350 under a parent at 20 gives 370.
    return localRotation.z + (parent_ ? parent_->RotationZ() : 0.f);
}

void SceneObject::SetRotationZ(float degrees) {
    localRotation.z = degrees - (parent_ ? parent_->RotationZ() : 0.f);
    MarkWritten();
}

Vec3 SceneObject::LossyScale() const {
    Vec3 s = localScale;
    if (parent_) {
        Vec3 p = parent_->LossyScale();
        s = {s.x * p.x, s.y * p.y, s.z * p.z};
    }
    return s;
}

}  // namespace engine
