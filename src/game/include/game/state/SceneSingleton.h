#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/scene/Component.h"

namespace game {

// Found on the first request, not when created: the first active component of
// T in the loaded scenes, or a bare one on a new "<Type>Container" object.
template <class T>
class SceneSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* kept = _instance.Get()) return kept;
        engine::World& world = engine::World::Current();
        T* found = world.FindFirst<T>();
        if (!found) {
            engine::SceneObject* holder = world.CreateObject(TypeName() + "Container");
            found = holder->Add<T>();
        }
        _instance = found;
        return found;
    }

private:
    static std::string TypeName() {
        if (const engine::TypeInfo* info = engine::Registry::Get().FindByTypeId(typeid(T))) return info->name;
        return "SceneSingleton";
    }
    static inline engine::Ref<T> _instance;
};

}  // namespace game
