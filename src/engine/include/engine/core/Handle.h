#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// Anything a Ref can point at. The handle slot is taken when the object is
// made and released when it is deleted, so a Ref to it reads empty afterwards.
class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    uint32_t HandleIndex() const { return handleIndex_; }
    uint32_t HandleGeneration() const { return handleGen_; }
    // Names this object for its whole life and never another after it.
    uint64_t HandleKey() const { return (uint64_t{handleGen_} << 32) | handleIndex_; }

private:
    uint32_t handleIndex_ = 0;
    uint32_t handleGen_ = 0;
};

class HandleTable {
public:
    static void Acquire(EngineObject* obj, uint32_t& index, uint32_t& gen);
    static void Release(uint32_t index);
    // Every Ref read comes here: the table is read through a pointer and a
    // count kept beside it, with no call and no first-use guard.
    static EngineObject* Lookup(uint32_t index, uint32_t gen) {
        if (index == 0 || index >= count_) return nullptr;
        const Slot& slot = data_[index];
        return slot.gen == gen ? slot.ptr : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        EngineObject* ptr = nullptr;
        uint32_t gen = 1;
    };
    static std::vector<Slot>& Slots();
    static inline constinit const Slot* data_ = nullptr;
    static inline constinit uint32_t count_ = 0;
    static std::vector<uint32_t>& FreeList();
};

// A weak, checked handle: empty once its target has been deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            const EngineObject* o = p;
            index_ = o->HandleIndex();
            gen_ = o->HandleGeneration();
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(HandleTable::Lookup(index_, gen_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return index_ == o.index_ && gen_ == o.gen_; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { index_ = gen_ = 0; }
    // True when the handle once pointed at something (even if it is gone now).
    bool WasSet() const { return index_ != 0; }
    // The HandleKey of what it points (or pointed) at.
    uint64_t Key() const { return (uint64_t{gen_} << 32) | index_; }
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

private:
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
