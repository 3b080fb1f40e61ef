#pragma once
#include "kit/singleton/SingletonSlot.h"

namespace kit {

// The one component of type T, kept across scene loads. The first one
// created becomes the instance and keeps its object; a later one destroys
// its own object.
template <class T>
class PersistentSingleton : public SingletonSlot<T> {
public:
    static T* Instance(engine::World& world) {
        if (T* t = SingletonSlot<T>::InstanceIfAny(world)) return t;
        T* made = SingletonSlot<T>::MakeOnDemand(world);
        if (made && SingletonSlot<T>::Stored(world) != made) {  // its creation step did not claim the slot
            SingletonSlot<T>::SetInstance(world, made);
            world.KeepAcrossLoads(made->Object());
        }
        return made;
    }
    static T* Instance() {
        engine::World* world = engine::World::CurrentOrNull();
        return world ? Instance(*world) : nullptr;
    }

    // The creation step; a derived manager may replace it with its own.
    void OnCreate() override { InitializeSingleton(); }

protected:
    virtual void InitializeSingleton() {
        engine::World& world = this->GetWorld();
        T* self = static_cast<T*>(this);
        T* existing = SingletonSlot<T>::Stored(world);
        if (existing && existing != self) {
            world.Destroy(this->Object());
            return;
        }
        SingletonSlot<T>::SetInstance(world, self);
        world.KeepAcrossLoads(this->Object());
    }
};

}  // namespace kit
