#pragma once
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "kit/singleton/SingletonHolder.h"

namespace kit {

// The instance slot both singleton bases share: the stored instance, the
// scene search when it is empty, and making a bare one on demand.
template <class T>
class SingletonSlot : public engine::Behaviour {
public:
    // The instance, or one found in the scene; null rather than making one.
    static T* InstanceIfAny() {
        if (T* t = instance_.Get()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        instance_ = engine::World::Current().FindFirst<T>();
        return instance_.Get();
    }

    static bool HasInstance() { return InstanceIfAny() != nullptr; }

protected:
    static void SetInstance(T* t) { instance_ = t; }
    // The stored instance, without searching.
    static T* Stored() { return instance_.Get(); }
    // A new scene object carrying a bare T; null for types that cannot be made.
    static T* MakeOnDemand() {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            return MakeSingletonHolder(typeid(T))->template Add<T>();
        else
            return nullptr;
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace kit
