#pragma once
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "kit/singleton/SingletonHolder.h"

namespace kit {

// The one component of type T in the current scene. A component makes itself
// the instance when it is created (the last one created wins); asking when
// there is none finds one in the scene or makes an object carrying one. The
// instance goes with its scene.
template <class T>
class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* t = InstanceIfAny()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            engine::SceneObject* holder = MakeSingletonHolder(typeid(T));
            T* made = holder->Add<T>();
            instance_ = made;
            return made;
        } else {
            return nullptr;
        }
    }

    // The instance, or one found in the scene; null rather than making one.
    static T* InstanceIfAny() {
        if (T* t = instance_.Get()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        instance_ = engine::World::Current().FindFirst<T>();
        return instance_.Get();
    }

    static bool HasInstance() { return InstanceIfAny() != nullptr; }

    // When created: becomes the instance. Override with an empty body to be
    // found by the scene search instead.
    void OnCreate() override { InitializeSingleton(); }

protected:
    virtual void InitializeSingleton() { instance_ = static_cast<T*>(this); }
    static void SetInstance(T* t) { instance_ = t; }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace kit
