#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class SceneObject;

// A named pool of reusable copies of templates; its instances live under its object.
class ObjectPool : public Behaviour {
public:
    std::string poolName;

    SceneObject* Spawn(const std::string& templateName, Vec3 position, Vec3 rotation = {});
    SceneObject* Spawn(const Template& tpl, Vec3 position, Vec3 rotation = {});
    // Returns an instance now, or after a delay in game time. A delayed return
    // of an instance that has been returned (or returned and handed out again)
    // in the meantime is dropped.
    void Despawn(SceneObject* instance, float delay = 0);
    bool IsSpawned(const SceneObject* instance) const;
    size_t SpawnedCount() const;
    size_t Size() const { return items_.size(); }

    void OnCreate() override;
    void OnDestroyed() override;

private:
    struct Item {
        Ref<SceneObject> object;
        std::string templateName;
        uint32_t serial = 0;
        bool spawned = false;
    };
    Item* FindItem(const SceneObject* instance);
    const Item* FindItem(const SceneObject* instance) const;
    static void DelayedDespawn(EngineObject* target, uint64_t data);

    std::vector<Item> items_;
};

// Pools by name.
class Pools {
public:
    static ObjectPool* Find(const std::string& name);
    // Makes a pool object in the current scene (or returns the one there is).
    static ObjectPool* Create(const std::string& name);
    static void Register(ObjectPool* pool);
    static void Unregister(ObjectPool* pool);

private:
    static std::map<std::string, Ref<ObjectPool>>& Map(World& world);
};

}  // namespace engine
