#include "engine/pool/ObjectPool.h"

#include "engine/core/ScratchStack.h"
#include "engine/core/World.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Template.h"
#include "engine/log/Log.h"

namespace engine {

HILT_REGISTER(ObjectPool, Behaviour) {
    t.HILT_FIELD(poolName);
}

namespace {
// Each world has its own pools: worlds alive side by side (tests, benchmarks)
// must not spawn into each other's objects.
struct PoolNames {
    std::map<std::string, Ref<ObjectPool>> byName;
};
}  // namespace

std::map<std::string, Ref<ObjectPool>>& Pools::Map(World& world) {
    return world.Context<PoolNames>().byName;
}

ObjectPool* Pools::Find(const std::string& name) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    auto& map = Map(*world);
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.Get();
}

ObjectPool* Pools::Create(const std::string& name) {
    if (ObjectPool* p = Find(name)) return p;
    SceneObject* o = World::Current().CreateObject("Pool " + name);
    auto* pool = o->Add<ObjectPool>();
    pool->poolName = name;
    Register(pool);
    return pool;
}

void Pools::Register(ObjectPool* pool) {
    if (!pool->poolName.empty()) Map(pool->GetWorld())[pool->poolName] = pool;
}

void Pools::Unregister(ObjectPool* pool) {
    auto& map = Map(pool->GetWorld());
    auto it = map.find(pool->poolName);
    if (it != map.end() && it->second.Get() == pool) map.erase(it);
}

void ObjectPool::OnCreate() {
    Pools::Register(this);
}
void ObjectPool::OnDestroyed() {
    Pools::Unregister(this);
}

ObjectPool::Item* ObjectPool::FindItem(const SceneObject* instance) {
    for (auto& it : items_)
        if (it.object.Get() == instance) return &it;
    return nullptr;
}
const ObjectPool::Item* ObjectPool::FindItem(const SceneObject* instance) const {
    return const_cast<ObjectPool*>(this)->FindItem(instance);
}

namespace {
void Notify(SceneObject* o, bool spawned) {
    static ScratchStack<Behaviour*> scratch;  // a notified behaviour may spawn in turn
    ScratchStack<Behaviour*>::Lease list(scratch);
    o->GetAllInChildren(*list, true);
    for (Behaviour* b : *list) spawned ? b->OnSpawned() : b->OnReturned();
}
}  // namespace

SceneObject* ObjectPool::Spawn(const std::string& templateName, Vec3 position, Vec3 rotation) {
    const Template* t = Resources::LoadTemplate(templateName);
    if (!t) return nullptr;
    return Spawn(*t, position, rotation);
}

SceneObject* ObjectPool::Spawn(const Template& tpl, Vec3 position, Vec3 rotation) {
    Item* item = nullptr;
    for (auto& it : items_) {
        if (!it.object) continue;
        if (!it.spawned && it.templateName == tpl.name) {
            item = &it;
            break;
        }
    }
    // The item is marked before the instance wakes up: its OnEnabled may spawn
    // from this pool again, which must not hand out the same instance or keep
    // a pointer into a list that grew.
    SceneObject* obj;
    if (item) {
        obj = item->object.Get();
        ++item->serial;
        item->spawned = true;
        obj->SetPosition(position);
        obj->localRotation = rotation;
        obj->SetRotationZ(rotation.z);
        obj->SetActive(true);
    } else {
        obj = SceneLoader::Instantiate(tpl, position, rotation, Object());
        if (!obj) return nullptr;
        // Prune handles of instances someone destroyed.
        std::erase_if(items_, [](const Item& i) { return !i.object; });
        items_.push_back(Item{obj, tpl.name, 1, true});
        if (!obj->ActiveSelf()) obj->SetActive(true);
    }
    Notify(obj, true);
    return obj;
}

void ObjectPool::Despawn(SceneObject* instance, float delay) {
    if (!instance) return;
    Item* item = FindItem(instance);
    if (!item) {
        Log::Warn("pool '", poolName, "': '", instance->name,
                  "' is not one of its instances; destroyed instead");
        GetWorld().Destroy(instance, delay);
        return;
    }
    if (!item->spawned) return;
    if (delay > 0) {
        // The timer belongs to the pool and names the instance by handle, so
        // it holds whether or not the instance still sits under the pool.
        uint64_t data = (static_cast<uint64_t>(item->serial) << 32) | instance->HandleIndex();
        GetWorld().GetScheduler().After(delay, *this, &ObjectPool::DelayedDespawn, data);
        return;
    }
    ++item->serial;
    item->spawned = false;
    Notify(instance, false);
    instance->SetActive(false);
}

void ObjectPool::DelayedDespawn(EngineObject* target, uint64_t data) {
    auto* pool = static_cast<ObjectPool*>(target);
    uint32_t index = static_cast<uint32_t>(data & 0xffffffffu);
    for (auto& it : pool->items_) {
        SceneObject* o = it.object.Get();
        if (!o || o->HandleIndex() != index) continue;
        if (it.spawned && it.serial == static_cast<uint32_t>(data >> 32)) pool->Despawn(o, 0);
        return;
    }
}

bool ObjectPool::IsSpawned(const SceneObject* instance) const {
    const Item* item = FindItem(instance);
    return item && item->spawned;
}

size_t ObjectPool::SpawnedCount() const {
    size_t n = 0;
    for (auto& it : items_)
        if (it.spawned && it.object) ++n;
    return n;
}

}  // namespace engine
