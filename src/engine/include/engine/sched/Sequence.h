#pragma once
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>

namespace engine {

class Behaviour;
class Scheduler;

struct SequenceId {
    uint32_t index = 0;
    uint32_t gen = 0;
    explicit operator bool() const { return index != 0; }
    bool operator==(const SequenceId&) const = default;
};

// A member operation captured without allocation: the member pointer's bytes
// and a thunk that knows its class.
struct MemberCall {
    alignas(void*) unsigned char bytes[16]{};
    void (*invoke)(Behaviour*, const unsigned char*) = nullptr;
    bool Same(const MemberCall& o) const {
        return invoke == o.invoke && std::memcmp(bytes, o.bytes, sizeof(bytes)) == 0;
    }
};

// A timed sequence: a coroutine member of a behaviour, started with
// Behaviour::StartSequence. It does nothing until started.
class Sequence {
public:
    struct promise_type {
        uint32_t slot = 0;
        Scheduler* scheduler = nullptr;  // the one that started it; its waits go there
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

// Awaitables. Game-time waits stop while the time scale is 0; a wait that
// is negative or not a number ends at the next scheduler step.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    double seconds;
    explicit WaitRealSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the scheduler step of the frame after the one it was awaited in.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
