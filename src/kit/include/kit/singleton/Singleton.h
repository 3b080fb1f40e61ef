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
    static T* Instance() {
        if (T* t = SingletonSlot<T>::InstanceIfAny()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        T* made = SingletonSlot<T>::MakeOnDemand();
        if (made) SingletonSlot<T>::SetInstance(made);
        return made;
    }

    // When created: becomes the instance. Override with an empty body to be
    // found by the scene search instead.
    void OnCreate() override { InitializeSingleton(); }

protected:
    virtual void InitializeSingleton() { SingletonSlot<T>::SetInstance(static_cast<T*>(this)); }
};

}  // namespace kit
