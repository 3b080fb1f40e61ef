#pragma once
#include "kit/singleton/SingletonSlot.h"

namespace kit {

// The one component of type T, kept across scene loads. The first one
// created becomes the instance and keeps its object; a later one destroys
// its own object.
template <class T>
class PersistentSingleton : public SingletonSlot<T> {
public:
    static T* Instance() {
        if (T* t = SingletonSlot<T>::InstanceIfAny()) return t;
        if (!engine::World::CurrentOrNull()) return nullptr;
        T* made = SingletonSlot<T>::MakeOnDemand();
        if (made && SingletonSlot<T>::Stored() != made) {  // its creation step did not claim the slot
            SingletonSlot<T>::SetInstance(made);
            engine::World::Current().KeepAcrossLoads(made->Object());
        }
        return made;
    }

    // The creation step; a derived manager may replace it with its own.
    void OnCreate() override { InitializeSingleton(); }

protected:
    virtual void InitializeSingleton() {
        T* self = static_cast<T*>(this);
        T* existing = SingletonSlot<T>::Stored();
        if (existing && existing != self) {
            this->GetWorld().Destroy(this->Object());
            return;
        }
        SingletonSlot<T>::SetInstance(self);
        this->GetWorld().KeepAcrossLoads(this->Object());
    }
};

}  // namespace kit
