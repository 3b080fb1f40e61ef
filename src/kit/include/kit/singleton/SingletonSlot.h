#pragma once
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/scene/Component.h"
#include "kit/singleton/SingletonHolder.h"

namespace kit {

// The instance slot every singleton base shares (the kit's two and the
// game's scene singleton): one stored instance of T per world, the scene
// search when it is empty, and making a bare one on demand. The forms
// without a world are for callers with no component at hand; they use the
// world whose frame is running.
template <class T>
class SingletonSlot : public engine::Behaviour {
public:
    // The instance, or one found in the scene; null rather than making one.
    static T* InstanceIfAny(engine::World& world) {
        engine::Ref<T>& slot = Slot(world);
        if (T* t = slot.Get()) return t;
        slot = world.FindFirst<T>();
        return slot.Get();
    }
    static T* InstanceIfAny() {
        engine::World* world = engine::World::CurrentOrNull();
        return world ? InstanceIfAny(*world) : nullptr;
    }

    static bool HasInstance() { return InstanceIfAny() != nullptr; }

protected:
    static void SetInstance(engine::World& world, T* t) { Slot(world) = t; }
    // The stored instance, without searching.
    static T* Stored(engine::World& world) { return Slot(world).Get(); }
    // A new scene object carrying a bare T, named after T's registered type
    // plus suffix (unnamed when T is not registered); null for types that
    // cannot be made.
    static T* MakeOnDemand(engine::World& world, std::string_view suffix = "",
                           std::string_view unnamed = "Singleton") {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            return MakeSingletonHolder(world, typeid(T), suffix, unnamed)->template Add<T>();
        else
            return nullptr;
    }

private:
    struct Held {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& Slot(engine::World& world) { return world.Context<Held>().instance; }
};

}  // namespace kit
