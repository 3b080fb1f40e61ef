#pragma once
#include "kit/singleton/SingletonSlot.h"

namespace kit {

// The one component of type T in the current scene. A component makes itself
// the instance when it is created (the last one created wins); asking when
// there is none finds one in the scene or makes an object carrying one. The
// instance goes with its scene.
template <class T>
class Singleton : public SingletonSlot<T> {
public:
    static T* Instance(engine::World& world) {
        if (T* t = SingletonSlot<T>::InstanceIfAny(world)) return t;
        T* made = SingletonSlot<T>::MakeOnDemand(world);
        if (made) SingletonSlot<T>::SetInstance(world, made);
        return made;
    }
    static T* Instance() {
        engine::World* world = engine::World::CurrentOrNull();
        return world ? Instance(*world) : nullptr;
    }

    // When created: becomes the instance. Override with an empty body to be
    // found by the scene search instead.
    void OnCreate() override { InitializeSingleton(); }

protected:
    virtual void InitializeSingleton() {
        SingletonSlot<T>::SetInstance(this->GetWorld(), static_cast<T*>(this));
    }
};

}  // namespace kit
