#pragma once
#include "kit/singleton/SingletonSlot.h"

namespace game {

// Found on the first request, not when created: the first active component of
// T in the loaded scenes, or a bare one on a new "<Type>Container" object.
template <class T>
class SceneSingleton : public kit::SingletonSlot<T> {
public:
    static T* Instance(engine::World& world) {
        if (T* t = kit::SingletonSlot<T>::InstanceIfAny(world)) return t;
        T* made = kit::SingletonSlot<T>::MakeOnDemand(world, "Container", "SceneSingleton");
        kit::SingletonSlot<T>::SetInstance(world, made);
        return made;
    }
    static T* Instance() { return Instance(engine::World::Current()); }
};

}  // namespace game
