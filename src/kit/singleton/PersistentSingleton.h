#pragma once
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "kit/singleton/SingletonHolder.h"

namespace kit {

// The one component of type T, kept across scene loads. The first one
// created becomes the instance and keeps its object; a later one destroys
// its own object.
template <class T>
class PersistentSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* t = InstanceIfAny()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            engine::SceneObject* holder = MakeSingletonHolder(typeid(T));
            T* made = holder->Add<T>();
            if (instance_.Get() != made) {  // its creation step did not claim the slot
                instance_ = made;
                engine::World::Current().KeepAcrossLoads(holder);
            }
            return made;
        } else {
            return nullptr;
        }
    }

    static T* InstanceIfAny() {
        if (T* t = instance_.Get()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        instance_ = engine::World::Current().FindFirst<T>();
        return instance_.Get();
    }

    static bool HasInstance() { return InstanceIfAny() != nullptr; }

    // The creation step; a derived manager may replace it with its own.
    void OnCreate() override { InitializeSingleton(); }

protected:
    virtual void InitializeSingleton() {
        T* self = static_cast<T*>(this);
        T* existing = instance_.Get();
        if (existing && existing != self) {
            GetWorld().Destroy(Object());
            return;
        }
        instance_ = self;
        GetWorld().KeepAcrossLoads(Object());
    }
    static void SetInstance(T* t) { instance_ = t; }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace kit
